// Where a message stands in a window's chain of subclasses: a procedure
// that passes a message on twice reaches the same next procedure both
// times, and the window's subclasses are released the last added first,
// so that each one's data outlives the data of those added after it.  The
// chains are kept for the thread that adds them: another thread's window
// is refused.  A Unicode window stays one under a subclass that takes the
// window's own form of text.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "toolkit/windows/window_subclass.h"

namespace {

constexpr UINT kTraced = WM_APP + 11;
constexpr UINT kPassedAgain = WM_APP + 12;

// Who saw which message, in order: "B1" is subclass B seeing kTraced, "W2"
// the window's own procedure seeing kPassedAgain; "-A" is A's data released.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

void Note(const std::string& who, UINT message) {
  if (message == kTraced) Trace().push_back(who + "1");
  if (message == kPassedAgain) Trace().push_back(who + "2");
}

LRESULT CALLBACK OwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Note("W", message);
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND OpenChainWindow() {
  static const ATOM kClass = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &OwnProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SubclassChainTestWindow";
    return RegisterClassExA(&windowClass);
  }();
  return kClass == 0 ? nullptr
                     : CreateWindowExA(0, "SubclassChainTestWindow", "", WS_POPUP, 0, 0, 50, 50,
                                       nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// A subclass's data: its name, noted when released; `twice` passes
// kTraced on, and then kPassedAgain, from within the one message.
struct Named {
  Named(const char* n, bool t) : name(n), twice(t) {}
  Named(Named&& other) noexcept : name(other.name), twice(other.twice) { other.name = nullptr; }
  Named& operator=(Named&&) = delete;
  Named(const Named&) = delete;
  Named& operator=(const Named&) = delete;
  ~Named() {
    if (name != nullptr) Trace().push_back(std::string("-") + name);
  }
  const char* name;
  bool twice;
};

LRESULT Pass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Named& named) {
  Note(named.name, message);
  const LRESULT result = tk::CallNextProcedure(window, message, wParam, lParam);
  if (message == kTraced && named.twice) tk::CallNextProcedure(window, kPassedAgain, 0, 0);
  return result;
}
LRESULT PassToo(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Named& named) {
  return Pass(window, message, wParam, lParam, named);
}
LRESULT PassThree(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Named& named) {
  return Pass(window, message, wParam, lParam, named);
}

using A = tk::Subclass<Named, &Pass>;
using B = tk::Subclass<Named, &PassToo>;
using C = tk::Subclass<Named, &PassThree>;

class SubclassChain : public testing::Test {
 protected:
  void SetUp() override {
    Trace().clear();
    window_ = OpenChainWindow();
    ASSERT_NE(window_, nullptr) << "CreateWindowExA failed, error " << GetLastError();
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  HWND window_ = nullptr;
};

TEST_F(SubclassChain, AProcedurePassingOnTwiceReachesTheSameNextProcedureBothTimes) {
  ASSERT_TRUE(A::Add(window_, Named{"A", false}, tk::MessageText::kAsTheWindow));
  ASSERT_TRUE(B::Add(window_, Named{"B", false}, tk::MessageText::kAsTheWindow));
  ASSERT_TRUE(C::Add(window_, Named{"C", true}, tk::MessageText::kAsTheWindow));

  SendMessageA(window_, kTraced, 0, 0);

  const std::vector<std::string> expected{"C1", "B1", "A1", "W1", "B2", "A2", "W2"};
  EXPECT_EQ(Trace(), expected);
}

TEST_F(SubclassChain, TheSubclassesAreReleasedTheLastAddedFirst) {
  ASSERT_TRUE(A::Add(window_, Named{"A", false}, tk::MessageText::kAsTheWindow));
  ASSERT_TRUE(B::Add(window_, Named{"B", false}, tk::MessageText::kAsTheWindow));
  ASSERT_TRUE(C::Add(window_, Named{"C", false}, tk::MessageText::kAsTheWindow));

  ASSERT_TRUE(DestroyWindow(window_));

  const std::vector<std::string> expected{"-C", "-B", "-A"};
  EXPECT_EQ(Trace(), expected);
}

// A window of a second thread of this process, which the thread destroys
// once told to.
TEST_F(SubclassChain, AnotherThreadsWindowIsRefusedAndItsDataReleased) {
  HWND other = nullptr;
  const HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(made, nullptr);
  ASSERT_NE(done, nullptr);
  std::thread owner([&] {
    other = OpenChainWindow();
    SetEvent(made);
    WaitForSingleObject(done, 10000);
    if (other != nullptr) DestroyWindow(other);
  });
  WaitForSingleObject(made, 10000);
  ASSERT_NE(other, nullptr) << "the second thread made no window";
  EXPECT_FALSE(A::Add(other, Named{"A", false}, tk::MessageText::kAsTheWindow));
  EXPECT_EQ(Trace(), std::vector<std::string>{"-A"}) << "the refused data was not released at once";
  EXPECT_EQ(A::Of(other), nullptr);
  SetEvent(done);
  owner.join();
  CloseHandle(made);
  CloseHandle(done);
}

TEST_F(SubclassChain, AUnicodeWindowStaysUnicode) {
  const HWND wide = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(wide, nullptr) << "CreateWindowExW failed, error " << GetLastError();
  ASSERT_NE(IsWindowUnicode(wide), FALSE);
  ASSERT_TRUE(A::Add(wide, Named{"A", false}, tk::MessageText::kAsTheWindow));
  EXPECT_NE(IsWindowUnicode(wide), FALSE) << "the subclass made the window ANSI";
  // L with stroke: no byte of the Western code page holds it.
  SendMessageW(wide, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\u0141od\u017A"));
  wchar_t text[16] = {};
  GetWindowTextW(wide, text, 16);
  EXPECT_EQ(std::wstring(text), L"\u0141od\u017A") << "the text went through the code page";
  DestroyWindow(wide);
}

}  // namespace
