// Start-up, the main window as it is shown, and every way the program ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/owned_window.h"
#include "toolkit/testing/program_folder.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"
#include "toolkit/testing/screenshot.h"

namespace tktest {
namespace {

using StartUp = ProgramTest;

// A start that cannot show the main window says why in a message box that
// fits the screen, and ends with 1, never quietly.
struct FailedStartCase {
  const char* name;
  bool withMainSkin;         // data\Forms.png is there
  const char* damaged;       // a picture of data\ that is there but holds none
  std::size_t folderLength;  // the program's folder's path; 0: the test's folder
  const char* says;          // what the message names
};

// 240 characters: a path Windows takes, but too long for the names the
// program keeps in its data folder; the missing picture's message once
// made a box of it far wider than the screen.
const FailedStartCase kFailedStarts[] = {
    {"MainSkinMissing", false, nullptr, 0, "data\\Forms.png is missing"},
    {"MainSkinDamaged", true, "Forms.png", 0, "Forms.png could not be read"},
    {"ButtonPictureDamaged", true, "add.bmp", 0, "add.bmp could not be read"},
    {"MainSkinMissingInALongFolder", false, nullptr, 240, "data\\Forms.png is missing"},
    {"FolderPathTooLong", true, nullptr, 240, "is too long"},
};

class FailedStart : public ProgramTest, public testing::WithParamInterface<FailedStartCase> {};

TEST_P(FailedStart, SaysWhyInABoxThatFitsAndEndsWithOne) {
  const FailedStartCase& c = GetParam();
  std::string folder = Folder().Path();
  if (c.folderLength != 0) {
    ASSERT_LT(folder.size() + 1, c.folderLength);
    folder += "\\" + std::string(c.folderLength - folder.size() - 1, 'f');
    ASSERT_EQ(folder.size(), c.folderLength);
  }
  const std::filesystem::path data = std::filesystem::path(folder) / "data";
  std::filesystem::create_directories(data);
  CopyPictures(PB_DATA_DIR, data.string(), c.withMainSkin ? nullptr : "Forms.png");
  if (c.damaged != nullptr) {
    std::ofstream((data / c.damaged).string(), std::ios::binary) << "not a picture";
  }
  const std::string program = folder + "\\PasswordBook.exe";
  std::filesystem::copy_file(PB_EXE_PATH, program);
  BookProcess book(program, folder);
  ASSERT_TRUE(book.Started()) << "CreateProcessA failed, error " << GetLastError();
  const HWND box = book.WaitMessageBox();
  ASSERT_NE(box, nullptr) << "no message box told why the program could not start";
  const std::string text = MessageTextOf(box);
  EXPECT_NE(text.find(c.says), std::string::npos) << "the message says \"" << text << "\"";
  ExpectShownInItsOwnLines(box);
  const RECT rect = RectOf(box);
  EXPECT_LE(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN))
      << "the box is wider than the screen";
  for (const HWND window : book.VisibleWindows()) {
    EXPECT_EQ(window, box) << "a window besides the message box was shown without its pictures";
  }
  PressOk(box);
  EXPECT_EQ(book.WaitExit(), 1u);
  EXPECT_FALSE(std::filesystem::exists(data / "Dat.dat"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedStart, testing::ValuesIn(kFailedStarts),
                         [](const testing::TestParamInfo<FailedStartCase>& param) {
                           return param.param.name;
                         });

// The editor's pictures are read when it first opens: one that cannot be
// read is named then, and the editor still opens (Enter commits without
// the invisible button).
TEST_F(StartUp, ADamagedEditorPictureIsNamedWhenTheEditorOpens) {
  StartBook({"alice", "secret"});
  std::ofstream(Folder().Path() + "\\data\\Ok.bmp", std::ios::binary) << "not a picture";
  LeftClick(CentreOf(Gadget(Main(), pb::kAddButton)));
  const HWND box = Book().WaitMessageBox();
  ASSERT_NE(box, nullptr) << "the damaged picture was not named";
  const std::string text = MessageTextOf(box);
  EXPECT_NE(text.find("Ok.bmp could not be read"), std::string::npos)
      << "the message says \"" << text << "\"";
  PressOk(box);
  EXPECT_NE(Book().WaitEditorWindow(), nullptr) << "the editor did not open after the message";
}

// A shortcut may start the program in another folder: the data folder
// beside the executable is used then, record file included.
TEST_F(StartUp, FindsTheDataFolderBesideTheProgram) {
  Folder().AddPictures();
  Folder().WriteRecordFile(RecordFileOf({"alice", "secret1"}));
  const std::string program = Folder().CopyProgram();
  const TestFolder elsewhere("StartUp.FindsTheDataFolderBesideTheProgram-elsewhere");
  StartBookFrom(program, elsewhere.Path());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice"}));
}

TEST_F(StartUp, WithoutRecordFileShowsEmptyListAndCreatesNoFile) {
  StartBook({}, false);
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(Folder().HasRecordFile()) << "the start created data\\Dat.dat";
}

TEST_F(StartUp, RowsKeepTheFileOrder) {
  StartBook({"zulu", "p1", "alpha", "p2", "mike", "p3"});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"zulu", "alpha", "mike"}));
  EXPECT_EQ(SelectedRow(), -1);
}

TEST_F(StartUp, MainWindowIsCentredTopmostAndSkinned) {
  StartBook({"alice", "secret1", "bob", "secret2"});
  const RECT rect = RectOf(Main());
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(rect.right - rect.left, 800);
  EXPECT_EQ(rect.bottom - rect.top, 600);
  EXPECT_EQ(rect.left, (screenWidth - 800) / 2);
  EXPECT_EQ(rect.top, (screenHeight - 600) / 2);
  EXPECT_NE(GetWindowLongA(Main(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "not topmost";
  EXPECT_TRUE(IsWindowEnabled(Main()));
  EXPECT_EQ(GetWindowLongA(Main(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0)
      << "the main window has a frame";
  // The gadgets sit where the window's table puts them.
  const POINT list = At(Main(), 220, 175);
  EXPECT_EQ(RectOf(Gadget(Main(), pb::kLoginList)).left, list.x);
  EXPECT_EQ(RectOf(Gadget(Main(), pb::kLoginList)).top, list.y);
  const POINT search = At(Main(), 290, 518);
  EXPECT_EQ(RectOf(Gadget(Main(), pb::kSearchField)).left, search.x);
  // The colours a user sees: the list's pale mint, the search field's
  // very pale green (points where no text is drawn).
  DrawNow(Main());
  const POINT listSpot = At(Main(), 220 + 145, 175 + 280);
  const POINT searchSpot = At(Main(), 290 + 5, 518 + 7);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(listSpot.x, listSpot.y) == RGB(179, 242, 214); }))
      << "list pixel " << std::hex << ScreenPixel(listSpot.x, listSpot.y);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(searchSpot.x, searchSpot.y) == RGB(220, 255, 216); }))
      << "search field pixel " << std::hex << ScreenPixel(searchSpot.x, searchSpot.y);
  EXPECT_TRUE(SaveScreenshot(PB_ARTIFACTS_DIR, "main")) << "no screenshot of the main window";
}

TEST_F(StartUp, CloseButtonEndsWithZeroAndKeepsTheFile) {
  StartBook({"alice", "secret1"});
  const std::string before = Folder().RecordFile();
  LeftClick(CentreOf(Gadget(Main(), pb::kCloseButton)));
  EXPECT_EQ(Book().WaitExit(), 0u) << "the close button did not end the program with 0";
  EXPECT_EQ(Folder().RecordFile(), before);
}

TEST_F(StartUp, AltF4OnTheMainWindowEndsWithZero) {
  StartBook({"alice", "secret1"});
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == Main(); }))
      << "the main window is not in the foreground";
  PressChord(VK_MENU, VK_F4);
  EXPECT_EQ(Book().WaitExit(), 0u);
}

TEST_F(StartUp, MinimiseButtonMinimisesTheWindow) {
  StartBook({});
  LeftClick(CentreOf(Gadget(Main(), pb::kMinimiseButton)));
  EXPECT_TRUE(PumpUntil([&] { return IsIconic(Main()) != FALSE; })) << "not minimised";
}

TEST_F(StartUp, DraggingTheBackgroundMovesTheMainWindow) {
  StartBook({"alice", "secret1"});
  const RECT before = RectOf(Main());
  // A point of the skin between the list and the buttons.
  DragBy(Main(), At(Main(), 530, 300), -60, -40);
  const RECT after = RectOf(Main());
  // The move loop may lose the first pixel or two of the drag.
  EXPECT_NEAR(after.left, before.left - 60, 3);
  EXPECT_NEAR(after.top, before.top - 40, 3);
}

// A window of the harness lies beneath; a press inside the 800 x 600
// rectangle but outside the outline reaches it.
LRESULT CALLBACK BeneathProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) SetPropA(window, "pressed", reinterpret_cast<HANDLE>(1));
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(StartUp, ClickOutsideTheShapeReachesTheWindowBeneath) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = BeneathProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "E2EBeneath";
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  RegisterClassA(&windowClass);
  // It covers the whole screen: destroyed with the object, also when an
  // assertion stops the test, so that it takes none of the next tests' clicks.
  const OwnedWindow beneath(CreateWindowExA(0, "E2EBeneath", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                            GetSystemMetrics(SM_CXSCREEN),
                                            GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                            GetModuleHandleA(nullptr), nullptr));
  ASSERT_NE(beneath.get(), nullptr);
  StartBook({"alice", "secret1"});
  const RECT before = RectOf(Main());
  // The top-left corner of the rectangle lies outside the outline.
  LeftClick(At(Main(), 20, 20));
  EXPECT_TRUE(PumpUntil([&] { return GetPropA(beneath, "pressed") != nullptr; }))
      << "the press did not reach the window beneath";
  const RECT after = RectOf(Main());
  EXPECT_EQ(after.left, before.left) << "the press outside the outline moved the main window";
}

}  // namespace
}  // namespace tktest
