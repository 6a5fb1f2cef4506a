// Procedures put in front of a window's own: the order they see a message,
// a message sent again from within one, the text form they receive, their
// data going with the window, and what is refused.  Hidden windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/windows/window_subclass.h"

namespace {

constexpr UINT kTraced = WM_APP + 1;
constexpr UINT kTracedAgain = WM_APP + 2;
constexpr UINT kDestroyYourself = WM_APP + 3;

// Who saw which traced message, in order: "A1" is subclass A seeing kTraced,
// "W2" the window's own procedure seeing kTracedAgain.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

void Note(const char* who, UINT message) {
  if (message == kTraced || message == kTracedAgain) {
    Trace().push_back(std::string(who) + (message == kTraced ? "1" : "2"));
  }
}

LRESULT CALLBACK OwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Note("W", message);
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND OpenPlainWindow() {
  static const ATOM kClass = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &OwnProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SubclassTestWindow";
    return RegisterClassExA(&windowClass);
  }();
  return kClass == 0 ? nullptr
                     : CreateWindowExA(0, "SubclassTestWindow", "", WS_POPUP, 0, 0, 50, 50, nullptr,
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
}

// What a test subclass keeps: its name, and where to count its release.
struct Kept {
  const char* name = "";
  int* releases = nullptr;
  bool sendAgain = false;
  bool handlerReturned = false;
};

LRESULT Traced(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Kept& kept) {
  Note(kept.name, message);
  if (message == kTraced && kept.sendAgain) SendMessageA(window, kTracedAgain, 0, 0);
  if (message == kDestroyYourself) {
    DestroyWindow(window);
    kept.handlerReturned = true;
    return 7;
  }
  return tk::CallNextProcedure(window, message, wParam, lParam);
}

// Two procedures of one type, so that one window may have both.
LRESULT TracedToo(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Kept& kept) {
  return Traced(window, message, wParam, lParam, kept);
}

// Counts its release, and says whether the handler that destroyed the
// window had returned by then.
struct CountedKept : Kept {
  CountedKept(const char* n, int* r, bool* returned = nullptr)
      : Kept{n, r}, returnedWhenReleased(returned) {}
  CountedKept(CountedKept&& other) noexcept
      : Kept(other), returnedWhenReleased(other.returnedWhenReleased) {
    other.releases = nullptr;
  }
  CountedKept& operator=(CountedKept&&) = delete;
  CountedKept(const CountedKept&) = delete;
  CountedKept& operator=(const CountedKept&) = delete;
  ~CountedKept() {
    if (releases != nullptr) ++*releases;
    if (returnedWhenReleased != nullptr) *returnedWhenReleased = handlerReturned;
  }
  bool* returnedWhenReleased = nullptr;
};

LRESULT CountedTraced(HWND window, UINT message, WPARAM wParam, LPARAM lParam, CountedKept& kept) {
  return Traced(window, message, wParam, lParam, kept);
}
LRESULT CountedTracedToo(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                         CountedKept& kept) {
  return Traced(window, message, wParam, lParam, kept);
}

using First = tk::Subclass<CountedKept, &CountedTraced>;
using Second = tk::Subclass<CountedKept, &CountedTracedToo>;
using Plain = tk::Subclass<Kept, &Traced>;
using PlainToo = tk::Subclass<Kept, &TracedToo>;

class WindowSubclass : public testing::Test {
 protected:
  void SetUp() override {
    Trace().clear();
    window_ = OpenPlainWindow();
    ASSERT_NE(window_, nullptr) << "error " << GetLastError();
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  HWND window_ = nullptr;
};

TEST_F(WindowSubclass, TheLastAddedSeesAMessageFirstAndSentAgainItPassesTheWholeChain) {
  ASSERT_TRUE(Plain::Add(window_, Kept{"A", nullptr, true}, tk::MessageText::kAsTheWindow));
  ASSERT_TRUE(PlainToo::Add(window_, Kept{"B"}, tk::MessageText::kAsTheWindow));

  EXPECT_EQ(SendMessageA(window_, kTraced, 0, 0), 0);

  // B sees it first; A, passing it on, sends the second message, which goes
  // the whole way before A's first one reaches the window.
  const std::vector<std::string> expected{"B1", "A1", "B2", "A2", "W2", "W1"};
  EXPECT_EQ(Trace(), expected);
  // From outside any message, the next procedure is the window's own.
  Trace().clear();
  tk::CallNextProcedure(window_, kTraced, 0, 0);
  EXPECT_EQ(Trace(), std::vector<std::string>{"W1"});
  ASSERT_NE(Plain::Of(window_), nullptr);
  EXPECT_STREQ(Plain::Of(window_)->name, "A");
  EXPECT_STREQ(PlainToo::Of(window_)->name, "B");
}

TEST_F(WindowSubclass, TheDataGoesWithTheWindowOnceItsLastMessageIsHandled) {
  int releases = 0;
  ASSERT_TRUE(First::Add(window_, CountedKept{"A", &releases}, tk::MessageText::kAsTheWindow));
  bool returned = false;
  ASSERT_TRUE(
      Second::Add(window_, CountedKept{"B", &releases, &returned}, tk::MessageText::kAsTheWindow));
  EXPECT_EQ(releases, 0);

  // B destroys its own window while handling a message, then still writes
  // to its data: the data must outlive that message.
  EXPECT_EQ(SendMessageA(window_, kDestroyYourself, 0, 0), 7);

  EXPECT_FALSE(IsWindow(window_));
  EXPECT_EQ(releases, 2);
  EXPECT_TRUE(returned) << "B's data was released while B was still handling the message";
  EXPECT_EQ(First::Of(window_), nullptr);
  EXPECT_EQ(Second::Of(window_), nullptr);
}

TEST_F(WindowSubclass, AWindowDestroyedFromOutsideReleasesAtOnce) {
  int releases = 0;
  ASSERT_TRUE(First::Add(window_, CountedKept{"A", &releases}, tk::MessageText::kAsTheWindow));
  ASSERT_TRUE(DestroyWindow(window_));
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(First::Of(window_), nullptr);
}

TEST_F(WindowSubclass, RefusalsReleaseTheDataAtOnce) {
  int releases = 0;
  EXPECT_FALSE(First::Add(nullptr, CountedKept{"none", &releases}, tk::MessageText::kAsTheWindow));
  EXPECT_EQ(releases, 1);
  // Another process's window.
  EXPECT_FALSE(First::Add(GetDesktopWindow(), CountedKept{"desk", &releases},
                          tk::MessageText::kAsTheWindow));
  EXPECT_EQ(releases, 2);

  ASSERT_TRUE(First::Add(window_, CountedKept{"A", &releases}, tk::MessageText::kAsTheWindow));
  EXPECT_FALSE(First::Add(window_, CountedKept{"twice", &releases}, tk::MessageText::kAsTheWindow));
  EXPECT_EQ(releases, 3);
  // The window's subclasses receive ANSI text; one asking for UTF-16 would
  // be handed the wrong form.
  EXPECT_FALSE(Second::Add(window_, CountedKept{"wide", &releases}, tk::MessageText::kUtf16));
  EXPECT_EQ(releases, 4);
  EXPECT_STREQ(First::Of(window_)->name, "A");
  EXPECT_EQ(Second::Of(window_), nullptr);
}

// The text a subclass receives with WM_SETTEXT, in the form it receives it.
struct SeenText {
  std::string ansi;
  std::wstring wide;
  bool unicode = false;
};

LRESULT SeeText(HWND window, UINT message, WPARAM wParam, LPARAM lParam, SeenText& seen) {
  if (message == WM_SETTEXT && lParam != 0) {
    if (seen.unicode) {
      seen.wide = reinterpret_cast<const wchar_t*>(lParam);
    } else {
      seen.ansi = reinterpret_cast<const char*>(lParam);
    }
  }
  return tk::CallNextProcedure(window, message, wParam, lParam);
}

using TextSeer = tk::Subclass<SeenText, &SeeText>;

// A text beyond ASCII in the code page's form.
std::string InCodePage(const wchar_t* text) {
  char converted[16]{};
  WideCharToMultiByte(CP_ACP, 0, text, -1, converted, sizeof(converted), nullptr, nullptr);
  return converted;
}

TEST_F(WindowSubclass, AnAnsiWindowStaysAnsiUnlessUtf16IsAskedFor) {
  const wchar_t* const text = L"\u20AC\u0416";
  const std::string ansi = InCodePage(text);
  ASSERT_FALSE(IsWindowUnicode(window_));
  ASSERT_TRUE(TextSeer::Add(window_, SeenText{}, tk::MessageText::kAsTheWindow));
  EXPECT_FALSE(IsWindowUnicode(window_));
  ASSERT_TRUE(SetWindowTextW(window_, text));
  EXPECT_EQ(TextSeer::Of(window_)->ansi, ansi);

  const HWND wide = OpenPlainWindow();
  ASSERT_NE(wide, nullptr);
  ASSERT_TRUE(TextSeer::Add(wide, SeenText{"", L"", true}, tk::MessageText::kUtf16));
  EXPECT_TRUE(IsWindowUnicode(wide));
  ASSERT_TRUE(SetWindowTextW(wide, text));
  EXPECT_EQ(TextSeer::Of(wide)->wide, text);
  // The window's own ANSI procedure still gets its text, translated.
  char own[16]{};
  GetWindowTextA(wide, own, sizeof(own));
  EXPECT_EQ(std::string(own), ansi);
  DestroyWindow(wide);
}

}  // namespace
