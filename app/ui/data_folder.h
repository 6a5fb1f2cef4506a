#pragma once
// Where the program finds its data\ folder: the pictures it is drawn with
// and the record file.  Every path under data\ is relative to the working
// directory, so the chosen folder becomes the working directory.

#include <string>

namespace pb {

// The picture without which no window can be shown.
inline constexpr const char* kMainSkinPath = "data\\Forms.png";

// Makes the working directory the first of these that holds
// data\Forms.png: the working directory itself, then the executable's own
// folder (a shortcut may start the program in another folder).  False when
// neither holds it, after a message box that names the missing file and
// the folders searched.
bool FindDataFolder();

// Tells the user, in a message box, that `path` under the working
// directory gave no picture, so the program cannot show its window.
void ReportUnreadablePicture(const std::string& path);

}  // namespace pb
