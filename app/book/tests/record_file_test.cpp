// Loading and saving data\Dat.dat: byte-exact fixtures, the round trip,
// loads that cannot make progress, and saves that fail.

#include "app/book/record_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

using namespace std::string_literals;

struct LoadCase {
  const char* name;
  std::optional<std::string> file;  // nothing: there is no record file
  Entries entries;                  // what the load gives
  std::string saved;                // what a save right after it writes
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Base64 used below: "a" YQ==, "b" Yg==, "c" Yw==, "d" ZA==, "abcd" YWJjZA==.
const LoadCase kLoadCases[] = {
    {"CrLf",
     "YQ==\r\nYg==\r\nYw==\r\nZA==\r\n"s,
     {{"a", "b"}, {"c", "d"}},
     "YQ==\r\nYg==\r\nYw==\r\nZA==\r\n"},
    {"LfOnly",
     "YQ==\nYg==\nYw==\nZA==\n"s,
     {{"a", "b"}, {"c", "d"}},
     "YQ==\r\nYg==\r\nYw==\r\nZA==\r\n"},
    // CR never ends a line: the whole file is one line, and "=" does not
    // stop the decoding, so the four groups decode joined.
    {"CrOnly", "YQ==\rYg==\rYw==\rZA==\r"s, {{"abcd", ""}}, "YWJjZA==\r\n\r\n"},
    {"CrInsideLine", "Y\rQ==\r\nYg==\r\n"s, {{"a", "b"}}, "YQ==\r\nYg==\r\n"},
    {"NoFinalLineEnd", "YQ==\r\nYg=="s, {{"a", "b"}}, "YQ==\r\nYg==\r\n"},
    // The empty login line is skipped alone: every later line moves up one.
    {"EmptyLoginLine",
     "\r\nYg==\r\nYw==\r\nZA==\r\n"s,
     {{"b", "c"}, {"d", ""}},
     "Yg==\r\nYw==\r\nZA==\r\n\r\n"},
    {"PadOnlyLoginLine",
     "====\r\nYg==\r\nYw==\r\nZA==\r\n"s,
     {{"b", "c"}, {"d", ""}},
     "Yg==\r\nYw==\r\nZA==\r\n\r\n"},
    {"EmptyPasswordLine",
     "YQ==\r\n\r\nYw==\r\nZA==\r\n"s,
     {{"a", ""}, {"c", "d"}},
     "YQ==\r\n\r\nYw==\r\nZA==\r\n"},
    {"EndsAfterLogin",
     "YQ==\r\nYg==\r\nYw==\r\n"s,
     {{"a", "b"}, {"c", ""}},
     "YQ==\r\nYg==\r\nYw==\r\n\r\n"},
    // "*" has no value: it suppresses the first byte and gives the second
    // (16 * -1 + 9 / 4) mod 256 = 0xF2; the third is 64 * 9 + 35 = 0x63.
    {"InvalidBase64Characters", "Y*Jj\r\nYg==\r\n"s, {{"\xF2\x63", "b"}}, "8mM=\r\nYg==\r\n"},
    // "\0a" is empty up to its zero byte, so it is skipped like an empty
    // line; "a\0b" and "b\0c" are kept up to theirs.
    {"ZeroBytes", "AGE=\r\nYQBi\r\nYgBj\r\n"s, {{"a", "b"}}, "YQ==\r\nYg==\r\n"},
    {"HighBytes", "gP8=\r\n/w==\r\n"s, {{"\x80\xFF", "\xFF"}}, "gP8=\r\n/w==\r\n"},
    {"EmptyFile", ""s, {}, ""},
    {"NoFile", std::nullopt, {}, ""},
};

class LoadTest : public RecordBookTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, LoadsMirrorsAndSavesBack) {
  const LoadCase& c = GetParam();
  if (c.file) WriteBytes(RecordPath(), *c.file);

  pb::LoadRecordFile();
  EXPECT_EQ(EntriesOf(pb::RecordBook()), c.entries) << "entries loaded from the fixture";
  EXPECT_EQ(Exists(RecordPath()), c.file.has_value()) << "a load never creates the file";

  ASSERT_TRUE(Told(pb::SaveRecordFile())) << "save failed";
  EXPECT_EQ(ReadBytes(RecordPath()), c.saved) << "bytes written by the save";
  EXPECT_FALSE(Exists(TemporaryPath())) << "a save leaves no temporary file";
  EXPECT_TRUE(Failures().empty()) << "a good save reports nothing";

  ResetBook();
  pb::LoadRecordFile();
  EXPECT_EQ(EntriesOf(pb::RecordBook()), c.entries) << "entries after load, save, load";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LoadTest, ::testing::ValuesIn(kLoadCases), CaseName());

// Random record files of every kind of line: Base64 of any bytes (zero
// bytes included), pad characters, characters outside the alphabet, empty
// lines, and every line end.
std::string RandomRecordFile(std::mt19937& random) {
  static const std::string kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
  static const std::string kLineEnds[] = {"\r\n", "\n", "\r\n", "\r"};
  std::string file;
  const int lines = std::uniform_int_distribution<int>(0, 12)(random);
  for (int i = 0; i < lines; ++i) {
    std::string line;
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
      case 0:
        break;
      case 1:
        line = "==";
        break;
      case 2:
        line = " *-_\x80\xFF"s.substr(std::uniform_int_distribution<std::size_t>(0, 5)(random), 1);
        [[fallthrough]];
      case 3:
        for (int n = std::uniform_int_distribution<int>(1, 10)(random); n > 0; --n) {
          line += kAlphabet[std::uniform_int_distribution<std::size_t>(
              0, kAlphabet.size() - 1)(random)];
        }
        break;
      default: {
        std::string bytes;
        for (int n = std::uniform_int_distribution<int>(0, 8)(random); n > 0; --n) {
          bytes += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        }
        line = RecordFileOf({{bytes, ""}});
        line.resize(line.find('\r'));
      }
    }
    file += line;
    if (i + 1 < lines || random() % 2 == 0) file += kLineEnds[random() % 4];
  }
  return file;
}

TEST_F(RecordBookTest, LoadSaveLoadRoundTripsGeneratedFiles) {
  std::mt19937 random(20261222);
  for (int book = 0; book < 300; ++book) {
    const std::string file = RandomRecordFile(random);
    WriteBytes(RecordPath(), file);
    ResetBook();
    pb::LoadRecordFile();
    const Entries loaded = EntriesOf(pb::RecordBook());
    ASSERT_TRUE(Told(pb::SaveRecordFile())) << "save of file #" << book;
    const std::string saved = ReadBytes(RecordPath());
    ASSERT_EQ(saved, RecordFileOf(loaded)) << "save of file #" << book;

    ResetBook();
    pb::LoadRecordFile();
    ASSERT_EQ(EntriesOf(pb::RecordBook()), loaded)
        << "entries changed in the round trip of file #" << book;
    ASSERT_TRUE(Told(pb::SaveRecordFile()));
    ASSERT_EQ(ReadBytes(RecordPath()), saved) << "second save of file #" << book;
  }
}

// Handles whose reads deliver nothing although the position is short of
// the size: E_O_F stays 0, so only the reader's progress test ends the load.
struct StuckCase {
  const char* name;
  DWORD access;
  LONG startBeyondEnd;  // bytes past the end of the file to start from
};

void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }

const StuckCase kStuckCases[] = {
    {"ReadError", GENERIC_WRITE, -1},         // every read fails: no read access
    {"PositionPastTheEnd", GENERIC_READ, 5},  // as after the file shrank
};

// Exit code 1 when the reader says it stopped early.
DWORD WINAPI ReadAll(void* handle) {
  int64_t damaged = 0;
  return pb::ReadRecords(static_cast<HANDLE>(handle), pb::RecordBook(), damaged) ? 0 : 1;
}

class StuckLoadTest : public RecordBookTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckLoadTest, EndsWithWhatWasRead) {
  const StuckCase& c = GetParam();
  const std::string file = "YQ==\r\nYg==\r\n";
  WriteBytes(RecordPath(), file);
  const HANDLE handle = CreateFileA("data\\Dat.dat", c.access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE) << "CreateFileA failed, error " << GetLastError();
  SetFilePointer(handle,
                 c.startBeyondEnd < 0 ? 0 : static_cast<LONG>(file.size()) + c.startBeyondEnd,
                 nullptr, FILE_BEGIN);

  // The load runs on a thread of its own so that a hang fails the test at
  // the deadline instead of stopping the suite.
  const HANDLE reader = CreateThread(nullptr, 0, &ReadAll, handle, 0, nullptr);
  ASSERT_NE(reader, nullptr) << "CreateThread failed, error " << GetLastError();
  const bool ended = WaitForSingleObject(reader, 5000) == WAIT_OBJECT_0;
  if (!ended) TerminateThread(reader, 2);
  DWORD stoppedEarly = 0;
  GetExitCodeThread(reader, &stoppedEarly);
  CloseHandle(reader);
  CloseHandle(handle);
  ASSERT_TRUE(ended) << "the load did not end";
  EXPECT_TRUE(EntriesOf(pb::RecordBook()).empty()) << "nothing could be read";
  EXPECT_EQ(stoppedEarly, 1u) << "the reader did not tell that it stopped short of the end";
}

INSTANTIATE_TEST_SUITE_P(Handles, StuckLoadTest, ::testing::ValuesIn(kStuckCases), CaseName());

// A save that cannot be made: the old file stays, the change stays in the
// book and on screen, the user is told why, and the next change tries again.
struct FaultCase {
  const char* name;
  void (*inflict)(const std::filesystem::path& record);
  void (*heal)(const std::filesystem::path& record);
  DWORD error;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

void MakeReadOnly(const std::filesystem::path& record) {
  SetFileAttributesA(record.string().c_str(), FILE_ATTRIBUTE_READONLY);
}
void MakeWritable(const std::filesystem::path& record) {
  SetFileAttributesA(record.string().c_str(), FILE_ATTRIBUTE_NORMAL);
}
void RemoveDataFolder(const std::filesystem::path& record) {
  std::filesystem::remove_all(record.parent_path());
}
void MakeDataFolder(const std::filesystem::path& record) {
  std::filesystem::create_directory(record.parent_path());
}

const FaultCase kFaultCases[] = {
    {"ReadOnlyRecordFile", MakeReadOnly, MakeWritable, ERROR_ACCESS_DENIED},
    {"MissingDataFolder", RemoveDataFolder, MakeDataFolder, ERROR_PATH_NOT_FOUND},
};

class SaveFaultTest : public RecordBookTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SaveFaultTest, KeepsTheOldFileAndReports) {
  const FaultCase& c = GetParam();
  const std::string old = "YQ==\r\nYg==\r\n";
  WriteBytes(RecordPath(), old);
  pb::LoadRecordFile();
  const bool hadFile = c.error != ERROR_PATH_NOT_FOUND;
  c.inflict(RecordPath());

  Tell(pb::AddEntry("c", "d"));
  ASSERT_EQ(Failures().size(), 1u) << "the failed save must be reported once";
  const SaveFailure& failure = Failures()[0];
  EXPECT_EQ(failure.error, c.error) << SystemErrorText(failure.error);
  EXPECT_EQ(failure.owner, GetActiveWindow()) << "the report belongs to the window in use";
  EXPECT_NE(failure.message.find("data\\Dat.dat"), std::string::npos) << failure.message;
  EXPECT_NE(failure.message.find(SystemErrorText(c.error)), std::string::npos) << failure.message;
  EXPECT_NE(failure.message.find("when the program ends it tries once more"), std::string::npos) << failure.message;
  if (hadFile) {
    EXPECT_EQ(ReadBytes(RecordPath()), old) << "the old record file must stay whole";
  }
  EXPECT_EQ(Exists(RecordPath().parent_path()), hadFile) << "a save never creates the data folder";
  EXPECT_FALSE(Exists(TemporaryPath())) << "a failed save removes its temporary file";
  const Entries changed = {{"a", "b"}, {"c", "d"}};
  EXPECT_EQ(EntriesOf(pb::RecordBook()), changed) << "the change stays in the book";

  c.heal(RecordPath());
  Tell(pb::AddEntry("e", "f"));
  EXPECT_EQ(Failures().size(), 1u) << "the next save must succeed";
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"a", "b"}, {"c", "d"}, {"e", "f"}}))
      << "the next change saves the whole book";
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(kFaultCases), CaseName());

// A temporary file left by a save cut off before its move, with whatever
// attributes it had by then (or was given since).
struct StaleCase {
  const char* name;
  DWORD attributes;
};

void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }

const StaleCase kStaleCases[] = {
    {"Plain", FILE_ATTRIBUTE_NORMAL},
    {"HiddenSystem", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
    {"ReadOnly", FILE_ATTRIBUTE_READONLY},
};

class StaleTemporaryTest : public RecordBookTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleTemporaryTest, SaveReplacesIt) {
  WriteBytes(TemporaryPath(), "left by a save that was cut off");
  SetFileAttributesA(TemporaryPath().string().c_str(), GetParam().attributes);
  Tell(pb::AddEntry("a", "b"));
  EXPECT_TRUE(Failures().empty()) << Failures()[0].message;
  EXPECT_EQ(ReadBytes(RecordPath()), "YQ==\r\nYg==\r\n");
  EXPECT_FALSE(Exists(TemporaryPath()));
}

INSTANTIATE_TEST_SUITE_P(Stale, StaleTemporaryTest, ::testing::ValuesIn(kStaleCases), CaseName());

// Only a full disk makes a file write stop short; a pipe that takes no more
// than its buffer and does not wait stops short the same way.
TEST_F(RecordBookTest, AWriteThatStopsShortIsAFullDisk) {
  const std::string name = "\\\\.\\pipe\\pb_short_write_" + std::to_string(GetCurrentProcessId());
  const HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT,
                                       1, 4096, 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  const HANDLE reader = CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  Entries book;
  for (int i = 0; i < 10000; ++i) book.emplace_back("login-" + std::to_string(i), "password");
  Fill(pb::RecordBook(), book);

  const DWORD error = pb::WriteRecords(pipe, pb::RecordBook());
  CloseHandle(reader);
  CloseHandle(pipe);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_DISK_FULL)) << SystemErrorText(error);
}

}  // namespace
}  // namespace tktest
