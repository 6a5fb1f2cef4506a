#pragma once
// Where the program finds its data\ folder: the pictures it is drawn with
// and the record file.  Every path under data\ is relative to the working
// directory, so the chosen folder becomes the working directory.  What a
// start that fails tells the user, in message boxes that fit the screen.

#include <cstddef>
#include <optional>
#include <string>

#include "toolkit/base/win.h"

namespace pb {

// The picture without which no window can be shown.
inline constexpr const char* kMainSkinPath = "data\\Forms.png";

// The longest folder path the program can work in: its files in data\ are
// opened by ANSI paths, which Windows takes only while the whole path is
// shorter than MAX_PATH; this leaves room for names in data\ of up to
// kDataNameRoom characters (the "data\" included).
inline constexpr std::size_t kDataNameRoom = 48;
inline constexpr std::size_t kLongestFolderPath = 260 - 1 - 1 - kDataNameRoom;

// Makes the working directory the first of these that holds
// data\Forms.png: the working directory itself, then the executable's own
// folder (a shortcut may start the program in another folder).  False when
// neither can serve, after a message box that says why: the picture is
// missing (naming the folders searched), or the folder that holds it has a
// path longer than kLongestFolderPath.
bool FindDataFolder();

// Why no folder can serve, as FindDataFolder's message box says it;
// nothing when one can (the working directory is then left as it was).
std::optional<std::string> DataFolderProblem();

// Tells the user, in a message box, that `path` under the working
// directory gave no picture, so the program cannot show its window.
void ReportUnreadablePicture(const std::string& path);

// Tells the user, in a message box owned by `owner` (the topmost main
// window would hide a box of its own), that the editor's picture `path`
// under the working directory gave no picture, so the editor is not drawn
// whole.
void ReportUnreadableEditorPicture(const std::string& path, HWND owner);
// Makes `reporter` receive every later report of an editor's picture
// instead of the message box (tests that open the editor without pictures
// use it); null restores the message box.
using EditorPictureReporter = void (*)(const std::string& path);
void SetEditorPictureReporter(EditorPictureReporter reporter);

}  // namespace pb
