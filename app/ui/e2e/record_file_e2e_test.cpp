// What a user sees of data\Dat.dat going wrong: a record file that cannot
// be read whole is reported in a message box as soon as the main window
// shows, and one that another program changes while the book runs in a way
// that cannot be merged is left as that program wrote it, with a message
// box at each change the user makes.  Every box is read and dismissed with
// its OK button, by real input.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"
#include "toolkit/windows/window_classes.h"

namespace tktest {
namespace {

using Strings = std::vector<std::string>;

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string SystemText(DWORD error) {
  char* text = nullptr;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = text != nullptr ? text : "";
  LocalFree(text);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) {
    result.pop_back();
  }
  return result;
}

// A file's size, or -1 when it cannot be looked at.
int64_t SizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return static_cast<int64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

// What a message box showed.
struct SeenBox {
  std::string caption;
  std::string text;
  HWND owner = nullptr;
};

class RecordFileE2E : public ProgramTest {
 protected:
  // The program's main window, found among its visible windows.
  HWND MainWindowNow() {
    for (HWND window : Book().VisibleWindows()) {
      if (ClassOf(window) == tk::ToolkitClassName(1)) return window;
    }
    return nullptr;
  }

  // Reads the box, then presses its OK button as a user would and waits
  // until the box has gone.
  SeenBox ReadAndPressOk(HWND box) {
    SeenBox seen{TextOf(box), MessageTextOf(box), GetWindow(box, GW_OWNER)};
    ExpectShownInItsOwnLines(box);
    PressOk(box);
    return seen;
  }

  // OpenEditorWith's steps on a main window that the fixture did not wait
  // for itself: press Add, wait for the editor to follow the held button,
  // release.
  HWND OpenEditorFrom(HWND main) {
    const POINT at = CentreOf(Gadget(main, pb::kAddButton));
    LeftPress(at);
    const HWND editor = Book().WaitEditorWindow();
    EXPECT_NE(editor, nullptr) << "the editor did not open";
    EXPECT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndMoveSize == editor; }))
        << "the new editor does not follow the held button";
    LeftRelease(at);
    EXPECT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndMoveSize == nullptr; }))
        << "the drag of the new editor did not end at the release";
    return editor;
  }

  // Types an entry into the open editor and presses its OK button; the
  // save that follows is refused, so a message box comes up: read, then
  // dismissed with its OK button.
  SeenBox CommitRefused(const std::string& login, const std::string& password) {
    const HWND editor = Book().EditorWindow();
    FillAndConfirm(login, password);
    if (HasFatalFailure()) return {};
    const HWND loginField = Gadget(editor, pb::kLoginField);
    const HWND box = Book().WaitMessageBox();
    EXPECT_NE(box, nullptr) << "the refused save showed no message box";
    if (box == nullptr) return {};
    SeenBox seen = ReadAndPressOk(box);
    EXPECT_EQ(seen.owner, editor) << "the message belongs to the editor in use";
    EXPECT_TRUE(PumpUntil([&] { return TextOf(loginField).empty(); }))
        << "the editor did not finish its commit after the message";
    return seen;
  }

  // The rows of the login list in `main` (short ASCII logins only: Wine
  // hands the rows across processes as UTF-16).
  Strings RowsOf(HWND main) const {
    Strings rows;
    const HWND list = Gadget(main, pb::kLoginList);
    const auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
      wchar_t wide[256] = {};
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(wide));
      char text[512] = {};
      WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
      rows.emplace_back(text);
    }
    return rows;
  }
};

TEST_F(RecordFileE2E, AFileHeldWithoutSharingIsReportedAtStartAndNeverOverwritten) {
  Folder().AddPictures();
  const std::string file = RecordFileOf({"alice", "secret1"});
  Folder().WriteRecordFile(file);
  // Another program holds the file open and shares nothing.
  const HANDLE held = CreateFileA(Folder().RecordFilePath().c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  StartProcess();
  const HWND box = Book().WaitMessageBox();
  const HWND main = MainWindowNow();
  if (box == nullptr) CloseHandle(held);
  ASSERT_NE(box, nullptr) << "no message box at start-up";
  ASSERT_NE(main, nullptr) << "the message box came before the main window";
  EXPECT_TRUE(RowsOf(main).empty());
  const SeenBox seen = ReadAndPressOk(box);
  CloseHandle(held);
  EXPECT_EQ(seen.caption, "Password Book");
  EXPECT_EQ(seen.owner, main) << "the message belongs to the main window";
  EXPECT_NE(seen.text.find("data\\Dat.dat could not be read whole when the program started"),
            std::string::npos) << seen.text;
  EXPECT_NE(seen.text.find(SystemText(ERROR_SHARING_VIOLATION)), std::string::npos) << seen.text;
  EXPECT_NE(seen.text.find("start it again"), std::string::npos) << seen.text;
  EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(main) != FALSE; }))
      << "the main window stayed disabled after the message";

  // The file is free now, but what the program holds is not all of it.
  ASSERT_NE(OpenEditorFrom(main), nullptr);
  const SeenBox refused = CommitRefused("bob", "secret2");
  EXPECT_NE(refused.text.find("because the file could not be read whole"), std::string::npos)
      << refused.text;
  EXPECT_EQ(Folder().RecordFile(), file) << "the file the program could not read was overwritten";
  EXPECT_EQ(RowsOf(main), Strings{"bob"}) << "the change stays on screen";
  EXPECT_TRUE(Book().Running());
}

// A changed file that cannot be merged (here a line no save writes) is
// left as the other program wrote it; a clean one is merged
// (merge_e2e_test.cpp).
TEST_F(RecordFileE2E, AChangedFileThatCannotBeMergedIsLeftAsThatProgramWroteIt) {
  StartBook({"alice", "secret1"});
  // A backup of yesterday put back in place, older, with a line that
  // another program wrote.
  const std::string theirs = RecordFileOf({"carol", "secret1"}) + "not*Base64\r\n";
  Folder().WriteRecordFile(theirs);
  const HANDLE file = CreateFileA(Folder().RecordFilePath().c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  FILETIME written{};
  GetFileTime(file, nullptr, nullptr, &written);
  ULARGE_INTEGER yesterday{};
  yesterday.LowPart = written.dwLowDateTime;
  yesterday.HighPart = written.dwHighDateTime;
  yesterday.QuadPart -= 24ull * 3600 * 10'000'000;
  const FILETIME older{yesterday.LowPart, yesterday.HighPart};
  SetFileTime(file, nullptr, nullptr, &older);
  CloseHandle(file);

  ASSERT_NE(OpenEditorWith(pb::kAddButton), nullptr);
  const SeenBox first = CommitRefused("bob", "secret2");
  EXPECT_EQ(first.caption, "Password Book");
  EXPECT_NE(first.text.find("another program has changed the file"), std::string::npos)
      << first.text;
  EXPECT_NE(first.text.find("could not be merged"), std::string::npos) << first.text;
  EXPECT_NE(first.text.find("the file is left as it is"), std::string::npos) << first.text;
  EXPECT_NE(first.text.find("Close the program and start it again"), std::string::npos)
      << first.text;
  EXPECT_EQ(Folder().RecordFile(), theirs) << "the other program's file was overwritten";

  // The next change is refused too: the other program's file stays.
  const SeenBox second = CommitRefused("dave", "secret3");
  EXPECT_EQ(second.text, first.text);
  EXPECT_EQ(Folder().RecordFile(), theirs) << "a later save overwrote the other program's file";
  EXPECT_EQ(Rows(), (Strings{"alice", "bob", "dave"})) << "the changes stay on screen";
}

// A record file whose second entry is one line of 1.1 GB: the line's
// buffer doubles from 1 GB to 2 GB at the latest, more than the 2 GB
// address space of a 32-bit program that is not large-address-aware can
// give, so the load runs out of memory after reading at most a gigabyte
// (about two seconds).  Made sparse, the file costs no disk.
TEST_F(RecordFileE2E, ALineTooLargeForMemoryIsReportedAtStartNotACrash) {
  Folder().AddPictures();
  Folder().WriteRecordFile(RecordFileOf({"alice", "secret1"}));
  const std::string path = Folder().RecordFilePath();
  constexpr int64_t kSize = 1100ll * 1024 * 1024;
  const HANDLE grow = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(grow, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  LARGE_INTEGER end{};
  end.QuadPart = kSize;
  const bool grown = SetFilePointerEx(grow, end, nullptr, FILE_BEGIN) && SetEndOfFile(grow);
  CloseHandle(grow);
  ASSERT_TRUE(grown) << "the file could not be made " << kSize << " bytes long";

  StartProcess();
  const HWND box = Book().WaitMessageBox(60'000ms);
  const std::optional<DWORD> status = Book().WaitExit(0);
  if (box == nullptr) DeleteFileA(path.c_str());
  ASSERT_FALSE(status.has_value()) << "the program ended with status " << *status;
  ASSERT_NE(box, nullptr) << "no message box at start-up";
  const HWND main = MainWindowNow();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(RowsOf(main), Strings{"alice"}) << "the entries before the long line are shown";
  const SeenBox seen = ReadAndPressOk(box);
  EXPECT_NE(seen.text.find("data\\Dat.dat could not be read whole when the program started"),
            std::string::npos) << seen.text;
  EXPECT_NE(seen.text.find(SystemText(ERROR_NOT_ENOUGH_MEMORY)), std::string::npos) << seen.text;

  LeftClick(CentreOf(Gadget(main, pb::kCloseButton)));
  EXPECT_EQ(Book().WaitExit(), 0u) << "the close button did not end the program with 0";
  EXPECT_EQ(SizeOf(path), kSize) << "the file the program could not read was changed";
  DeleteFileA(path.c_str());
}

// The names of the files in the test's data folder that match `pattern`
// (a FindFirstFileA pattern such as "Dat.unsaved-*.dat").
Strings DataFilesLike(const TestFolder& folder, const std::string& pattern) {
  Strings names;
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA((folder.Path() + "\\data\\" + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.emplace_back(found.cFileName);
  } while (FindNextFileA(search, &found) != 0);
  FindClose(search);
  return names;
}

std::string BytesOf(const std::string& path) {
  std::string bytes;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char block[4096];
  DWORD got = 0;
  while (ReadFile(file, block, sizeof block, &got, nullptr) != 0 && got != 0) bytes.append(block, got);
  CloseHandle(file);
  return bytes;
}

TEST_F(RecordFileE2E, ADamagedFileIsReportedAtStartAndKeptBeforeTheFirstSave) {
  Folder().AddPictures();
  // Line 4 is no Base64 a save writes: its padding is missing.
  const std::string damaged = RecordFileOf({"alice", "secret1"}) + "Ym9i\r\nc2VjcmV0Mg\r\n";
  Folder().WriteRecordFile(damaged);
  StartProcess();
  const HWND box = Book().WaitMessageBox();
  ASSERT_NE(box, nullptr) << "no message box at start-up";
  const HWND main = MainWindowNow();
  ASSERT_NE(main, nullptr) << "the message box came before the main window";
  const SeenBox seen = ReadAndPressOk(box);
  EXPECT_EQ(seen.owner, main) << "the message belongs to the main window";
  EXPECT_NE(seen.text.find("lines that could not be read (the first is line 4)"),
            std::string::npos) << seen.text;
  EXPECT_TRUE(DataFilesLike(Folder(), "Dat.dat.damaged-*").empty());

  ASSERT_NE(OpenEditorFrom(main), nullptr);
  Commit("carol", "secret3");
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf({"alice", "secret1", "bob", "secret2", "carol",
                                                 "secret3"}));
  const Strings copies = DataFilesLike(Folder(), "Dat.dat.damaged-*");
  ASSERT_EQ(copies.size(), 1u) << "the damaged file's bytes were not kept";
  EXPECT_EQ(BytesOf(Folder().Path() + "\\data\\" + copies[0]), damaged);
}

// The ways a user or Windows ends the program.
enum class Ending { kCloseButton, kAltF4, kSessionEnd };

struct EndingCase {
  const char* name;
  Ending ending;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class UnsavedExitE2E : public RecordFileE2E, public ::testing::WithParamInterface<EndingCase> {
 protected:
  void End(Ending ending) {
    switch (ending) {
      case Ending::kCloseButton:
        PressKey(VK_ESCAPE);
        ASSERT_TRUE(PumpUntil([&] { return Book().EditorWindow() == nullptr; }))
            << "Escape did not close the editor";
        LeftClick(CentreOf(Gadget(Main(), pb::kCloseButton)));
        break;
      case Ending::kAltF4:
        PressChord(VK_MENU, VK_F4);
        break;
      case Ending::kSessionEnd:
        // Windows sends both to every top-level window, past the message
        // loop; sent without waiting, they leave this test free to answer
        // the message box.
        SendNotifyMessageA(Main(), WM_QUERYENDSESSION, 0, 0);
        break;
    }
  }
};

TEST_P(UnsavedExitE2E, ChangesThatCouldNotBeSavedGoToACopy) {
  StartBook({"alice", "secret1"});
  const std::string path = Folder().RecordFilePath();
  const std::string before = Folder().RecordFile();
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_NE(OpenEditorWith(pb::kAddButton), nullptr);
  const SeenBox refused = CommitRefused("bob", "secret2");
  EXPECT_NE(refused.text.find("when the program ends it tries once more"), std::string::npos)
      << refused.text;

  End(GetParam().ending);
  const HWND box = Book().WaitMessageBox();
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_NE(box, nullptr) << "the program ended without a word about the unsaved change";
  const SeenBox told = ReadAndPressOk(box);
  const Strings copies = DataFilesLike(Folder(), "Dat.unsaved-*.dat");
  ASSERT_EQ(copies.size(), 1u) << told.text;
  EXPECT_NE(told.text.find("data\\" + copies[0]), std::string::npos)
      << "the message does not say where the copy is: " << told.text;
  if (GetParam().ending == Ending::kSessionEnd) SendNotifyMessageA(Main(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(Book().WaitExit(), 0u) << "the program did not end with 0 after the message";
  EXPECT_EQ(BytesOf(Folder().Path() + "\\data\\" + copies[0]),
            RecordFileOf({"alice", "secret1", "bob", "secret2"}))
      << "the copy does not hold the whole book";
  EXPECT_EQ(Folder().RecordFile(), before);
}

const EndingCase kEndings[] = {
    {"CloseButton", Ending::kCloseButton},
    {"AltF4", Ending::kAltF4},
    {"SessionEnd", Ending::kSessionEnd},
};

INSTANTIATE_TEST_SUITE_P(Endings, UnsavedExitE2E, ::testing::ValuesIn(kEndings),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RecordFileE2E, ABookThatCanBeWrittenNowhereAsksBeforeItIsLost) {
  StartBook({"alice", "secret1"});
  ASSERT_NE(OpenEditorWith(pb::kAddButton), nullptr);
  // The data folder goes away under the running program: neither the
  // record file nor a copy beside it can be written now.
  const std::string data = Folder().Path() + "\\data";
  const std::string gone = Folder().Path() + "\\data-gone";
  ASSERT_TRUE(MoveFileA(data.c_str(), gone.c_str())) << "error " << GetLastError();
  const SeenBox refused = CommitRefused("bob", "secret2");
  EXPECT_NE(refused.text.find(SystemText(ERROR_PATH_NOT_FOUND)), std::string::npos)
      << refused.text;

  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDNO ? "answered No" : "answered Yes");
    PressChord(VK_MENU, VK_F4);
    const HWND box = Book().WaitMessageBox();
    ASSERT_NE(box, nullptr) << "the program ended without asking";
    EXPECT_NE(MessageTextOf(box).find("End the program and lose them?"),
              std::string::npos)
        << MessageTextOf(box);
    const HWND button = GetDlgItem(box, answer);
    ASSERT_NE(button, nullptr) << "the question has no Yes or No button";
    const POINT at = CentreOf(button);
    ASSERT_TRUE(PumpUntil([&] { return WindowFromPoint(at) == button; }));
    LeftClick(at);
    ASSERT_TRUE(PumpUntil([&] { return IsWindow(box) == FALSE || IsWindowVisible(box) == FALSE; }));
    if (answer == IDNO) {
      EXPECT_FALSE(Book().WaitExit(0).has_value()) << "No ended the program";
      // The next Alt+F4 asks again: the program is still there to ask.
      ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == Book().EditorWindow(); }))
          << "the editor did not come back to the front after the question";
    }
  }
  EXPECT_EQ(Book().WaitExit(), 0u) << "Yes did not end the program with 0";
  MoveFileA(gone.c_str(), data.c_str());
}

}  // namespace
}  // namespace tktest
