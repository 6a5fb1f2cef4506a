// One copy of the program per data folder: a second start on the same
// folder brings the first copy forward and ends, so that two copies never
// overwrite each other's record file; copies on other folders run side by
// side.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/owned_window.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

using SingleCopy = ProgramTest;

TEST_F(SingleCopy, ASecondStartRestoresTheFirstCopyAndEndsWithZero) {
  StartBook({"alice", "secret1"});
  LeftClick(CentreOf(Gadget(Main(), pb::kMinimiseButton)));
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(Main()) != FALSE; })) << "not minimised";
  BookProcess second(Folder());
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitExit(), 0u) << "the second copy did not end with 0";
  EXPECT_TRUE(PumpUntil([&] { return IsIconic(Main()) == FALSE && GetForegroundWindow() == Main(); }))
      << "the first copy's window was not brought back to the front";
  EXPECT_TRUE(Book().Running());
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf({"alice", "secret1"}));
}

TEST_F(SingleCopy, ASecondStartWhileTheEditorIsOpenBringsTheEditorForward) {
  StartBook({"alice", "secret1"});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  // Another window of the test takes the front first.
  const OwnedWindow other(CreateWindowExA(WS_EX_TOPMOST, "STATIC", "other", WS_POPUP | WS_VISIBLE,
                                          0, 0, 100, 100, nullptr, nullptr,
                                          GetModuleHandleA(nullptr), nullptr));
  ASSERT_NE(other.get(), nullptr);
  SetForegroundWindow(other);
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other; }));
  BookProcess second(Folder());
  EXPECT_EQ(second.WaitExit(), 0u);
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == editor; }))
      << "the editor of the first copy was not brought to the front";
}

std::string TitleOf(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The last name of a folder's path: what a copy's title calls it.
std::string LastName(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

// Copies on other folders run side by side, told apart: the second opens
// offset from the first, down and to the right, and while both run each
// title names its copy's folder; the copy left alone has the plain name
// again.
TEST_F(SingleCopy, CopiesOnOtherDataFoldersRunSideBySideToldApart) {
  StartBook({"alice", "secret1"});
  EXPECT_EQ(TitleOf(Main()), "Password Book");
  TestFolder otherFolder("SingleCopy.CopiesOnOtherDataFoldersRunSideBySide-other");
  otherFolder.AddPictures();
  otherFolder.WriteRecordFile(RecordFileOf({"bob", "secret2"}));
  BookProcess other(otherFolder);
  const HWND second = other.WaitMainWindow();
  ASSERT_NE(second, nullptr) << "a copy on another data folder did not start";
  EXPECT_TRUE(Book().Running());
  const RECT first = RectOf(Main());
  const RECT next = RectOf(second);
  EXPECT_GT(next.left, first.left) << "the second copy opened on top of the first";
  EXPECT_EQ(next.left - first.left, next.top - first.top) << "not offset as a cascade";
  EXPECT_LE(next.bottom, GetSystemMetrics(SM_CYSCREEN)) << "offset off the screen";
  const std::string secondTitle = "Password Book - " + LastName(otherFolder.Path());
  const std::string firstTitle = "Password Book - " + LastName(Folder().Path());
  EXPECT_TRUE(PumpUntil([&] { return TitleOf(second) == secondTitle; }))
      << "the second copy is called \"" << TitleOf(second) << "\"";
  EXPECT_TRUE(PumpUntil([&] { return TitleOf(Main()) == firstTitle; }))
      << "the first copy is called \"" << TitleOf(Main()) << "\"";
  LeftClick(CentreOf(GetDlgItem(second, pb::kCloseButton)));
  ASSERT_EQ(other.WaitExit(), 0u);
  EXPECT_TRUE(PumpUntil([&] { return TitleOf(Main()) == "Password Book"; }))
      << "the copy left alone is called \"" << TitleOf(Main()) << "\"";
}

// Another spelling of the test's folder, which the second copy is started
// in: "" when the system cannot make one.
struct SpellingCase {
  const char* name;
  std::string (*spell)(const std::string& folder);
};

std::string OtherCase(const std::string& folder) {
  std::string spelled = folder;
  for (char& c : spelled) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return spelled;
}

std::string ShortName(const std::string& folder) {
  char spelled[MAX_PATH] = {};
  const DWORD length = GetShortPathNameA(folder.c_str(), spelled, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::string(spelled) : std::string();
}

// The link the build made to this case's folder (app/ui/e2e/CMakeLists.txt).
std::string Link(const std::string& folder) {
  const std::string link = std::string(PB_E2E_WORK_DIR) + "\\SpelledFolderLink";
  const DWORD attributes = GetFileAttributesA((link + "\\data").c_str());
  const bool leadsThere = folder.ends_with("_Link") && attributes != INVALID_FILE_ATTRIBUTES &&
                          (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return leadsThere ? link : std::string();
}

void PrintTo(const SpellingCase& c, std::ostream* os) { *os << c.name; }

class SpelledFolder : public ProgramTest, public ::testing::WithParamInterface<SpellingCase> {};

TEST_P(SpelledFolder, IsTheSameDataFolderForASecondStart) {
  StartBook({"alice", "secret1"});
  const std::string spelled = GetParam().spell(Folder().Path());
  ASSERT_FALSE(spelled.empty()) << "no " << GetParam().name << " for " << Folder().Path()
                                << ", error " << GetLastError();
  ASSERT_NE(spelled, Folder().Path()) << "the spelling is the folder's own";
  BookProcess second(PB_EXE_PATH, spelled);
  ASSERT_TRUE(second.Started()) << "CreateProcessA in " << spelled << " failed, error "
                                << GetLastError();
  EXPECT_EQ(second.WaitExit(), 0u) << "a second copy ran on the data folder reached as " << spelled;
  EXPECT_TRUE(Book().Running());
}

INSTANTIATE_TEST_SUITE_P(Spellings, SpelledFolder,
                         ::testing::Values(SpellingCase{"OtherCase", &OtherCase},
                                           SpellingCase{"ShortName", &ShortName},
                                           SpellingCase{"Link", &Link}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Two copies started back to back, before either has a window: one claims
// the folder and runs, the other ends with 0.
TEST_F(SingleCopy, TwoCopiesStartedTogetherLeaveOneRunning) {
  Folder().AddPictures();
  Folder().WriteRecordFile(RecordFileOf({"alice", "secret1"}));
  BookProcess first(Folder());
  BookProcess second(Folder());
  ASSERT_TRUE(first.Started() && second.Started()) << "CreateProcessA failed, error "
                                                   << GetLastError();
  ASSERT_TRUE(PumpUntil([&] { return !first.Running() || !second.Running(); }, 15s))
      << "both copies still run on one data folder";
  BookProcess& ended = first.Running() ? second : first;
  BookProcess& running = first.Running() ? first : second;
  EXPECT_EQ(ended.WaitExit(), 0u) << "the copy that gave way did not end with 0";
  EXPECT_NE(running.WaitMainWindow(), nullptr) << "the copy that claimed the folder shows no window";
  EXPECT_TRUE(running.Running());
}

}  // namespace
}  // namespace tktest
