#include "app/ui/e2e/program_fixture.h"

#include <algorithm>

#include "app/ui/clipboard/privacy_formats.h"
#include "app/ui/controls/gadget_numbers.h"
#include "toolkit/testing/clipboard_probe.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {

std::optional<std::string> CopiedText(unsigned long since, bool password) {
  const bool changed = PumpUntil([&] {
    return ClipboardSequence() != since && ClipboardHasFormat(nullptr) &&
           (!password || ClipboardHasFormat(pb::kPrivacyFormats[3]));
  });
  if (!changed) return std::nullopt;
  return ClipboardText();
}

void ExpectWipedAfterItsLifetime(std::chrono::steady_clock::time_point copied) {
  ASSERT_TRUE(PumpUntil([] { return !ClipboardHasFormat(nullptr); }, kWipeDeadline))
      << "the password stayed on the clipboard";
  const auto lifetime =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - copied);
  EXPECT_GE(lifetime, kWipedNoSoonerThan) << "wiped too early: after " << lifetime.count() << " ms";
  EXPECT_LE(lifetime, kWipedNoLaterThan) << "wiped too late: after " << lifetime.count() << " ms";
}

std::string Unwrapped(std::string text) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
    const bool paragraph = (at > 0 && text[at - 1] == '\n') ||
                           (at + 1 < text.size() && text[at + 1] == '\n');
    if (paragraph) {
      ++at;
    } else if (at > 0 && text[at - 1] == '\\') {
      text.erase(at, 1);
    } else {
      text[at] = ' ';
    }
  }
  return text;
}

namespace {

// The static control in which a message box shows its message.
constexpr int kMessageBoxText = 0xFFFF;

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string TestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  // The same tests run at several display scales at once, one Wine session
  // each, in the same work folder: each scale but 96 DPI has folders of its
  // own, so that no run removes the folder another run's program is using.
  const HDC screen = GetDC(nullptr);
  const int dpi = screen == nullptr ? 96 : GetDeviceCaps(screen, LOGPIXELSY);
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  if (dpi != 96) name += "@" + std::to_string(dpi);
  return name;
}

}  // namespace

void ProgramTest::TearDown() {
  book_.reset();
  main_ = nullptr;
}

TestFolder& ProgramTest::Folder() {
  if (!folder_) folder_ = std::make_unique<TestFolder>(TestName());
  return *folder_;
}

void ProgramTest::StartBook(const std::vector<std::string>& texts, bool recordFile) {
  Folder().AddPictures();
  if (recordFile) Folder().WriteRecordFile(RecordFileOf(texts));
  StartProcess();
  main_ = book_->WaitMainWindow();
  ASSERT_NE(main_, nullptr) << "no main window appeared";
}

void ProgramTest::WaitMain() {
  main_ = book_->WaitMainWindow();
  ASSERT_NE(main_, nullptr) << "no main window appeared";
}

void ProgramTest::StartProcess() {
  book_ = std::make_unique<BookProcess>(Folder());
  ASSERT_TRUE(book_->Started()) << "CreateProcessA(" << PB_EXE_PATH << ") failed, error "
                                << GetLastError();
}

void ProgramTest::StartCopiedProcess() {
  const std::string program = Folder().CopyProgram();
  book_ = std::make_unique<BookProcess>(program, Folder().Path());
  ASSERT_TRUE(book_->Started()) << "CreateProcessA(" << program << ") failed, error "
                                << GetLastError();
}

void ProgramTest::StartBookFrom(const std::string& program, const std::string& workingDirectory) {
  book_ = std::make_unique<BookProcess>(program, workingDirectory);
  ASSERT_TRUE(book_->Started()) << "CreateProcessA(" << program << ") failed, error "
                                << GetLastError();
  main_ = book_->WaitMainWindow();
  ASSERT_NE(main_, nullptr) << "no main window appeared";
}

RECT ProgramTest::RectOf(HWND window) const {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

POINT ProgramTest::CentreOf(HWND window) const {
  const RECT rect = RectOf(window);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT ProgramTest::At(HWND window, int x, int y) const {
  const RECT rect = RectOf(window);
  return {rect.left + x, rect.top + y};
}

POINT ProgramTest::RowPoint(int row) const {
  const HWND list = Gadget(main_, pb::kLoginList);
  const auto height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  const auto top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  POINT point{40, (row - top) * height + height / 2};
  ClientToScreen(list, &point);
  return point;
}

namespace {

// Row `row` of the list as UTF-16; nothing when the row changed between
// asking for its length and for its text (the program was changing the
// list meanwhile).  Across processes Wine hands a row's text over as UTF-16
// whichever variant is asked, so UTF-16 is asked for.
std::optional<std::wstring> RowText(HWND list, int row) {
  const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (length < 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  const auto read = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(wide.data()));
  if (read != length || wide.find(L'\0') != static_cast<std::size_t>(length)) return std::nullopt;
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

std::string InCodePage(const std::wstring& wide) {
  std::string text(wide.size() * 2 + 1, '\0');
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()),
                                        text.data(), static_cast<int>(text.size()), nullptr, nullptr);
  text.resize(static_cast<std::size_t>(bytes < 0 ? 0 : bytes));
  return text;
}

}  // namespace

std::vector<std::string> ProgramTest::Rows() const {
  const HWND list = Gadget(main_, pb::kLoginList);
  std::vector<std::string> rows;
  // A list the program changes while it is read is read again, whole.
  for (int attempt = 0; attempt < 20; ++attempt) {
    rows.clear();
    const auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    bool whole = true;
    for (int row = 0; row < count && whole; ++row) {
      const std::optional<std::wstring> wide = RowText(list, row);
      if (wide) {
        rows.push_back(InCodePage(*wide));
      } else {
        whole = false;
      }
    }
    if (whole && SendMessageA(list, LB_GETCOUNT, 0, 0) == count) break;
  }
  return rows;
}

int ProgramTest::SelectedRow() const {
  return static_cast<int>(SendMessageA(Gadget(main_, pb::kLoginList), LB_GETCURSEL, 0, 0));
}

std::string ProgramTest::TextOf(HWND window) const {
  // A control's text in another process comes only by WM_GETTEXT, and
  // Wine hands it across as UTF-16 whichever variant is asked.
  wchar_t wide[1100] = {};
  const auto length = SendMessageW(window, WM_GETTEXT, 1100, reinterpret_cast<LPARAM>(wide));
  char text[2200] = {};
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(length), text,
                                        sizeof text - 1, nullptr, nullptr);
  return std::string(text, static_cast<std::size_t>(bytes < 0 ? 0 : bytes));
}

std::wstring ProgramTest::WideTextOf(HWND window) const {
  const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring wide(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
  const auto read = SendMessageW(window, WM_GETTEXT, wide.size(), reinterpret_cast<LPARAM>(wide.data()));
  wide.resize(static_cast<std::size_t>(read < 0 ? 0 : read));
  return wide;
}

std::string ProgramTest::MessageTextOf(HWND box) const {
  return Unwrapped(TextOf(GetDlgItem(box, kMessageBoxText)));
}

void ProgramTest::ExpectShownInItsOwnLines(HWND box) const {
  const HWND text = GetDlgItem(box, kMessageBoxText);
  const std::string lines = TextOf(text);
  // The box's text is drawn in the message font, a line of its height per
  // line shown.
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  const HFONT font = CreateFontIndirectA(&metrics.lfMessageFont);
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ before = SelectObject(screen, font);
  TEXTMETRICA measures{};
  GetTextMetricsA(screen, &measures);
  SelectObject(screen, before);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  RECT client{};
  ASSERT_TRUE(GetClientRect(text, &client)) << "the box has no text control";
  ASSERT_GT(measures.tmHeight, 0);
  const long given = 1 + static_cast<long>(std::count(lines.begin(), lines.end(), '\n'));
  EXPECT_EQ(client.bottom / measures.tmHeight, given)
      << "the box breaks the program's lines itself:\n" << lines;
  for (std::size_t start = 0; start < lines.size();) {
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    EXPECT_NE(lines[start], '\\') << "a line starts with a backslash: "
                                    << lines.substr(start, end - start);
    start = end + 1;
  }
}

void ProgramTest::PressOk(HWND box) { PressBoxButton(box, IDOK); }

void ProgramTest::PressBoxButton(HWND box, int id) {
  const HWND button = GetDlgItem(box, id);
  ASSERT_NE(button, nullptr) << "the message box has no button " << id;
  const POINT at = CentreOf(button);
  // A box just shown may still be on its way to the top of the z-order.
  ASSERT_TRUE(PumpUntil([&] { return WindowFromPoint(at) == button; }))
      << "button " << id << " is covered by a window of class \"" << ClassOf(WindowFromPoint(at))
      << "\"";
  LeftClick(at);
  EXPECT_TRUE(PumpUntil([&] { return IsWindow(box) == FALSE || IsWindowVisible(box) == FALSE; }))
      << "the message box stayed after its button " << id << " was pressed";
}

std::string ProgramTest::AnswerMessageBox(int id) {
  const HWND box = book_->WaitMessageBox();
  EXPECT_NE(box, nullptr) << "no message box came";
  if (box == nullptr) return "";
  const std::string text = MessageTextOf(box);
  PressBoxButton(box, id);
  return text;
}

std::string ProgramTest::DeleteByKey(WORD answer) {
  PressKey(VK_DELETE);
  const HWND box = book_->WaitMessageBox();
  EXPECT_NE(box, nullptr) << "the Delete key asked nothing";
  if (box == nullptr) return "";
  const std::string text = MessageTextOf(box);
  PressKey(answer);
  EXPECT_TRUE(PumpUntil([&] { return IsWindow(box) == FALSE || IsWindowVisible(box) == FALSE; }))
      << "the question stayed after the answer";
  return text;
}

void ProgramTest::Focus(HWND field) {
  // A second click soon after the first would be a double click, which
  // selects a word: click only a field without the focus.
  if (book_->ThreadState().hwndFocus != field) LeftClick(CentreOf(field));
  ASSERT_TRUE(PumpUntil([&] { return book_->ThreadState().hwndFocus == field; }))
      << "the field did not take the focus";
}

void ProgramTest::TypeInto(HWND field, const std::string& text) {
  Focus(field);
  const std::string expected = TextOf(field) + text;
  PressKey(VK_END);
  TypeText(text);
  ASSERT_TRUE(PumpUntil([&] { return TextOf(field) == expected; }))
      << "typed \"" << text << "\", the field shows \"" << TextOf(field) << "\"";
}

void ProgramTest::ClearField(HWND field) {
  const std::size_t length = TextOf(field).size();
  if (length == 0) return;
  Focus(field);
  PressKey(VK_END);
  for (std::size_t i = 0; i < length; ++i) PressKey(VK_BACK);
  ASSERT_TRUE(PumpUntil([&] { return TextOf(field).empty(); }))
      << "the field still shows \"" << TextOf(field) << "\"";
}

HWND ProgramTest::OpenEditorWith(int button) {
  // The press that opens the editor also starts dragging it while the
  // button stays down: press, wait for that drag, then release.
  const POINT at = CentreOf(Gadget(main_, button));
  LeftPress(at);
  const HWND editor = book_->WaitEditorWindow();
  EXPECT_NE(editor, nullptr) << "the editor did not open";
  EXPECT_TRUE(PumpUntil([&] { return book_->ThreadState().hwndMoveSize == editor; }))
      << "the new editor does not follow the held button";
  LeftRelease(at);
  EXPECT_TRUE(PumpUntil([&] { return book_->ThreadState().hwndMoveSize == nullptr; }))
      << "the drag of the new editor did not end at the release";
  return editor;
}

void ProgramTest::FillAndConfirm(const std::string& login, const std::string& password) {
  const HWND editor = book_->EditorWindow();
  ASSERT_NE(editor, nullptr) << "no editor open";
  const HWND loginField = Gadget(editor, pb::kLoginField);
  const HWND passwordField = Gadget(editor, pb::kPasswordField);
  ClearField(loginField);
  ClearField(passwordField);
  TypeInto(loginField, login);
  TypeInto(passwordField, password);
  LeftClick(CentreOf(Gadget(editor, pb::kConfirmButton)));
}

void ProgramTest::Commit(const std::string& login, const std::string& password) {
  FillAndConfirm(login, password);
  if (HasFatalFailure()) return;
  const HWND editor = book_->EditorWindow();
  const HWND loginField = Gadget(editor, pb::kLoginField);
  const HWND passwordField = Gadget(editor, pb::kPasswordField);
  ASSERT_TRUE(PumpUntil([&] { return TextOf(loginField).empty() && TextOf(passwordField).empty(); }))
      << "the fields were not emptied after the confirm button";
}

void ProgramTest::SelectRow(int row) {
  LeftClick(RowPoint(row));
  ASSERT_TRUE(PumpUntil([&] { return SelectedRow() == row; })) << "row " << row << " not selected";
}

void ProgramTest::Settle(HWND focusedField) {
  ASSERT_TRUE(PumpUntil([&] { return book_->ThreadState().hwndFocus == focusedField; }))
      << "the settling field has no focus";
  const std::string expected = TextOf(focusedField) + "q";
  PressKey(VK_END);
  TypeText("q");
  ASSERT_TRUE(PumpUntil([&] { return TextOf(focusedField) == expected; }))
      << "the program did not take the settling keystroke: the field shows \""
      << TextOf(focusedField) << "\", expected \"" << expected << "\"";
}

void ProgramTest::DragBy(HWND window, POINT from, int dx, int dy) {
  LeftPress(from);
  ASSERT_TRUE(PumpUntil([&] { return book_->ThreadState().hwndMoveSize == window; }))
      << "no move loop started for the window";
  FollowPointer(window, from, dx, dy);
}

void ProgramTest::FollowPointer(HWND window, POINT from, int dx, int dy) {
  // The move loop takes the pointer's position a moment after it starts:
  // nudge the pointer a pixel at a time until the window follows, and
  // measure the drag from there.  It follows once a nudge moves it by just
  // that pixel: an X motion event from the pointer's earlier place, read
  // late by the program, can put it somewhere else for a moment, and a drag
  // measured from there would expect the window at the wrong place.
  POINT cursor = from;
  RECT last = RectOf(window);
  bool moved = false;
  bool following = false;
  for (int nudge = 0; nudge < 40 && !following; ++nudge) {
    ++cursor.x;
    MoveTo(cursor);
    RECT now = last;
    const bool movedNow = PumpUntil([&] {
      now = RectOf(window);
      return now.left != last.left || now.top != last.top;
    }, 200ms);
    following = moved && movedNow && now.left == last.left + 1 && now.top == last.top;
    moved = moved || movedNow;
    last = now;
  }
  ASSERT_TRUE(following) << "the window does not follow the pointer pixel by pixel";
  const RECT anchor = last;
  const POINT target{from.x + dx, from.y + dy};
  const auto arrivedFor = [&](POINT pointer) {
    const RECT now = RectOf(window);
    return now.left == anchor.left + (pointer.x - cursor.x) &&
           now.top == anchor.top + (pointer.y - cursor.y);
  };
  constexpr int kSteps = 4;
  bool arrived = true;
  for (int step = 1; step <= kSteps && arrived; ++step) {
    const POINT at{cursor.x + (target.x - cursor.x) * step / kSteps,
                   cursor.y + (target.y - cursor.y) * step / kSteps};
    MoveTo(at);
    // A move can get lost while the window is being placed; a real mouse
    // keeps sending motion, so wiggle by a pixel and come back.
    for (int retry = 0; retry < 5 && !(arrived = PumpUntil([&] { return arrivedFor(at); }, 300ms));
         ++retry) {
      MoveTo({at.x + 1, at.y});
      MoveTo(at);
    }
  }
  const LONG expectedLeft = anchor.left + (target.x - cursor.x);
  const LONG expectedTop = anchor.top + (target.y - cursor.y);
  LeftRelease(target);
  const RECT now = RectOf(window);
  ASSERT_TRUE(arrived) << "the window did not follow the pointer to " << expectedLeft << ","
                       << expectedTop << ": it is at " << now.left << "," << now.top;
  ASSERT_TRUE(PumpUntil([&] { return book_->ThreadState().hwndMoveSize == nullptr; }))
      << "the move loop did not end at the release";
}

}  // namespace tktest
