#pragma once
// Generated record books for the benchmarks: entries with the login and
// password lengths people really use, the record file that holds them, and
// the folders the program runs in.

#include <string>
#include <vector>

#include "toolkit/testing/program_folder.h"

namespace bench {

struct SampleEntry {
  std::string login;
  std::string password;
};

// `count` entries, the same ones in every run (fixed seed).  Logins are
// e-mail addresses and user names (8 to 30 characters, lower case, each one
// unique); passwords are 10 to 20 characters and always hold an upper-case
// letter, so no login equals any password and every search sees case
// folding at work.
std::vector<SampleEntry> MakeEntries(int count);

// The record file's bytes for the entries: each text as a Base64 line, CR LF.
std::string RecordFileBytes(const std::vector<SampleEntry>& entries);

// Six characters from the middle of the last entry's password, which occur
// (ignoring case) in no other login or password; "" when the entries have
// no such text.
std::string QueryInLastPassword(const std::vector<SampleEntry>& entries);

// A query that no generated text holds: "~" is in neither alphabet.
inline constexpr const char* kQueryFoundNowhere = "nowhere~";

// The tests' writers: the whole file `path` written (false when that
// fails), and every picture of a folder copied (none copied: 0).
using tktest::CopyPictures;
using tktest::WriteWholeFile;

// A fresh, empty folder `path`\data (an earlier one is removed first);
// false when it cannot be made.
bool MakeDataFolder(const std::string& path);

}  // namespace bench
