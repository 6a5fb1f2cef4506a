#include "app/ui/e2e/book_fixture.h"

#include "app/ui/e2e/real_input.h"
#include "app/ui/e2e/waiting.h"

namespace e2e {

namespace {

constexpr int kLoginField = 7;
constexpr int kPasswordField = 8;
constexpr int kConfirmButton = 12;
constexpr int kLoginList = 1;

std::string TestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

}  // namespace

void BookTest::TearDown() {
  book_.reset();
  main_ = nullptr;
}

void BookTest::StartBook(const std::vector<std::string>& texts, bool recordFile) {
  folder_ = std::make_unique<TestFolder>(TestName());
  folder_->AddPictures();
  if (recordFile) folder_->WriteRecordFile(RecordFileOf(texts));
  StartProcess();
  main_ = book_->WaitMainWindow();
  ASSERT_NE(main_, nullptr) << "no main window appeared";
}

void BookTest::StartProcess() {
  if (!folder_) folder_ = std::make_unique<TestFolder>(TestName());
  book_ = std::make_unique<BookProcess>(*folder_);
  ASSERT_TRUE(book_->Started()) << "CreateProcessA(" << PB_EXE_PATH << ") failed, error "
                                << GetLastError();
}

RECT BookTest::RectOf(HWND window) const {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

POINT BookTest::CentreOf(HWND window) const {
  const RECT rect = RectOf(window);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT BookTest::At(HWND window, int x, int y) const {
  const RECT rect = RectOf(window);
  return {rect.left + x, rect.top + y};
}

POINT BookTest::RowPoint(int row) const {
  const HWND list = Gadget(main_, kLoginList);
  const auto height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  const auto top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  POINT point{40, (row - top) * height + height / 2};
  ClientToScreen(list, &point);
  return point;
}

std::vector<std::string> BookTest::Rows() const {
  const HWND list = Gadget(main_, kLoginList);
  std::vector<std::string> rows;
  const auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    const auto length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    std::string text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.find('\0'));
    rows.push_back(text);
  }
  return rows;
}

int BookTest::SelectedRow() const {
  return static_cast<int>(SendMessageA(Gadget(main_, kLoginList), LB_GETCURSEL, 0, 0));
}

std::string BookTest::TextOf(HWND window) const {
  char buffer[1100] = {};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

void BookTest::TypeInto(HWND field, const std::string& text) {
  LeftClick(CentreOf(field));
  ASSERT_TRUE(WaitUntil([&] { return book_->ThreadState().hwndFocus == field; }))
      << "the field did not take the focus";
  const std::string expected = TextOf(field) + text;
  TypeText(text);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(field) == expected; }))
      << "typed \"" << text << "\", the field shows \"" << TextOf(field) << "\"";
}

void BookTest::ClearField(HWND field) {
  const std::size_t length = TextOf(field).size();
  if (length == 0) return;
  LeftClick(CentreOf(field));
  ASSERT_TRUE(WaitUntil([&] { return book_->ThreadState().hwndFocus == field; }))
      << "the field did not take the focus";
  PressKey(VK_END);
  for (std::size_t i = 0; i < length; ++i) PressKey(VK_BACK);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(field).empty(); }))
      << "the field still shows \"" << TextOf(field) << "\"";
}

HWND BookTest::OpenEditorWith(int button) {
  LeftClick(CentreOf(Gadget(main_, button)));
  const HWND editor = book_->WaitEditorWindow();
  EXPECT_NE(editor, nullptr) << "the editor did not open";
  return editor;
}

void BookTest::Commit(const std::string& login, const std::string& password) {
  const HWND editor = book_->EditorWindow();
  ASSERT_NE(editor, nullptr);
  const HWND loginField = Gadget(editor, kLoginField);
  const HWND passwordField = Gadget(editor, kPasswordField);
  ClearField(loginField);
  ClearField(passwordField);
  TypeInto(loginField, login);
  TypeInto(passwordField, password);
  LeftClick(CentreOf(Gadget(editor, kConfirmButton)));
  ASSERT_TRUE(WaitUntil([&] { return TextOf(loginField).empty() && TextOf(passwordField).empty(); }))
      << "the fields were not emptied after the confirm button";
}

void BookTest::SelectRow(int row) {
  LeftClick(RowPoint(row));
  ASSERT_TRUE(WaitUntil([&] { return SelectedRow() == row; })) << "row " << row << " not selected";
}

void BookTest::Settle(HWND focusedField) {
  ASSERT_TRUE(WaitUntil([&] { return book_->ThreadState().hwndFocus == focusedField; }))
      << "the settling field has no focus";
  const std::string expected = TextOf(focusedField) + "q";
  TypeText("q");
  ASSERT_TRUE(WaitUntil([&] { return TextOf(focusedField) == expected; }))
      << "the program did not take the settling keystroke";
}

void BookTest::DragBy(HWND window, POINT from, int dx, int dy) {
  const RECT before = RectOf(window);
  LeftPress(from);
  ASSERT_TRUE(WaitUntil([&] { return book_->ThreadState().hwndMoveSize == window; }))
      << "no move loop started for the window";
  constexpr int kSteps = 4;
  for (int step = 1; step <= kSteps; ++step) {
    MoveTo({from.x + dx * step / kSteps, from.y + dy * step / kSteps});
  }
  const bool arrived = WaitUntil([&] {
    const RECT now = RectOf(window);
    return now.left == before.left + dx && now.top == before.top + dy;
  });
  LeftRelease({from.x + dx, from.y + dy});
  ASSERT_TRUE(arrived) << "the window did not follow the mouse";
  ASSERT_TRUE(WaitUntil([&] { return book_->ThreadState().hwndMoveSize == nullptr; }))
      << "the move loop did not end at the release";
}

}  // namespace e2e
