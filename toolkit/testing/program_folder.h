#pragma once
// What the tests and the benchmark put into the folder a program runs in:
// its record file (data\Dat.dat, one record-file writer for all of them)
// and the pictures of its data folder.

#include <string>
#include <vector>

namespace tktest {

// The bytes of a record file holding `texts` in order: each text as one
// Base64 line (the toolkit's codec), CR LF.
std::string RecordFileOf(const std::vector<std::string>& texts);

// Writes `bytes` as the whole file `path`; false when that fails.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// Copies every picture (.png, .bmp) of folder `from` into folder `to`,
// except the one named `leftOut` (when not null); how many were copied.
int CopyPictures(const std::string& from, const std::string& to, const char* leftOut = nullptr);

}  // namespace tktest
