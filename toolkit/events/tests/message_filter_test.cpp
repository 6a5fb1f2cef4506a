// The message filter: what it takes is neither translated nor dispatched,
// what it leaves goes on as before, and the message callback sees both.

#include <gtest/gtest.h>

#include "toolkit/events/callbacks.h"
#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_stack.h"
#include "toolkit/events/message_filter.h"
#include "toolkit/events/tests/events_fixture.h"
#include "toolkit/testing/message_sequence.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/test_window.h"

namespace {

using tktest::MessageRow;

// Posts key messages, lets WAITEVENT fetch them and compares two logs: what the message callback
// saw and what the filter was asked about. Both are globals because callback and filter are plain
// functions without a context argument, so the fixture clears them before each test. A WM_USER
// message posted last is recorded by the window and makes WAITEVENT return. The effect of the
// filter shows in the edit field's text or on the event stack.
tktest::MessageLog g_fetched;
tktest::MessageLog g_filtered;

LRESULT TK_CALL RecordFetched(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_fetched.Add(window, message, wParam, lParam);
  return 0;
}

// Takes the key A and nothing else.
bool TakeKeyA(const MSG& message) {
  // Logged before the decision, so the log also holds the messages the filter takes.
  g_filtered.Add(message.hwnd, message.message, message.wParam, message.lParam);
  return message.message == WM_KEYDOWN && message.wParam == 'A';
}

LPARAM KeyDownBits(WORD key) {
  // Builds the lParam of a first key press: repeat count 1 in the low word and the scan code from
  // bit 16 up. A scan code of 0x1E gives 0x001E0001.
  return static_cast<LPARAM>(1 | (MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16));
}

std::string TextOf(HWND window) {
  char text[64] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

class MessageFilterTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    g_fetched.Clear();
    g_filtered.Clear();
  }
  void TearDown() override {
    // The filter would otherwise stay installed for the next test. It goes first, so the base
    // class settles the thread without it.
    tk::SetMessageFilter(nullptr);
    EventTest::TearDown();
  }
  tktest::TestWindow window_;
};

TEST_F(MessageFilterTest, TakenMessageIsNeitherTranslatedNorDispatched) {
  const HWND edit = window_.AddChild("EDIT", ES_AUTOHSCROLL, 7);
  tktest::Settle();  // the child's WM_PARENTNOTIFY entry
  tk::SetMessageFilter(&TakeKeyA);
  // The callback set with 1 is removed by FREECALLBACK(1) in the base fixture, so this test need
  // not free it.
  SETWINDOWCALLBACK(&RecordFetched, 1);
  ASSERT_TRUE(PostMessageA(edit, WM_KEYDOWN, 'A', KeyDownBits('A')));
  ASSERT_TRUE(PostMessageA(edit, WM_KEYDOWN, 'B', KeyDownBits('B')));
  ASSERT_TRUE(PostMessageA(window_, WM_USER, 1, 2)) << "recorded: ends the pump";
  EXPECT_EQ(WAITEVENT(), WM_USER);
  // The B went on: translated into its character, which the field shows.
  tktest::FlushMessages();
  // Translation posts the character as a separate message behind the WM_USER, so the field has it
  // only after the flush. It is a small b because Shift is not down.
  EXPECT_EQ(TextOf(edit), "b") << "the taken A reached the field, or the B did not";
  const MessageRow fetched[] = {
      {WM_KEYDOWN, 'A', KeyDownBits('A'), tktest::kExact, edit},
      {WM_KEYDOWN, 'B', KeyDownBits('B'), tktest::kExact, edit},
      {WM_USER, 1, 2, tktest::kExact, window_},
  };
  EXPECT_TRUE(tktest::OkSequence(g_fetched.Rows(), fetched)) << "the callback sees taken messages too";
  EXPECT_TRUE(tktest::OkSequence(g_filtered.Rows(), fetched)) << "the filter sees every fetched message";
}

TEST_F(MessageFilterTest, TakenMessageIsNotRecorded) {
  tk::SetMessageFilter(&TakeKeyA);
  ASSERT_TRUE(PostMessageA(window_, WM_KEYDOWN, 'A', KeyDownBits('A')));
  ASSERT_TRUE(PostMessageA(window_, WM_USER, 3, 4));
  EXPECT_EQ(WAITEVENT(), WM_USER);
  // The key went to the toolkit window itself, which records key presses, as the next test shows.
  // Had it been dispatched, WAITEVENT would have returned it instead of WM_USER.
  EXPECT_EQ(tk::StackTop(), 0) << "the window procedure recorded the taken key";
}

TEST_F(MessageFilterTest, RemovedFilterTakesNothing) {
  tk::SetMessageFilter(&TakeKeyA);
  // Passing null removes the filter, so the same key that was taken above now reaches the window.
  tk::SetMessageFilter(nullptr);
  ASSERT_TRUE(PostMessageA(window_, WM_KEYDOWN, 'A', KeyDownBits('A')));
  EXPECT_EQ(WAITEVENT(), 257) << "the key was not dispatched and recorded";
  EXPECT_TRUE(g_filtered.Rows().empty());
}

}  // namespace
