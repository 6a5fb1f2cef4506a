#pragma once
// Common controls in a hidden toolkit window, registered as gadgets under
// their control identifiers, and a hook that logs what reaches the window:
// WM_NOTIFY as {WM_NOTIFY, idFrom, code}, WM_COMMAND as it came.

#include <gtest/gtest.h>

// <commctrl.h> needs <windows.h> in front of it.
#include "toolkit/base/win.h"
#include <commctrl.h>

#include "toolkit/events/callbacks.h"
#include "toolkit/events/tests/events_fixture.h"
#include "toolkit/testing/message_sequence.h"
#include "toolkit/testing/test_window.h"
#include "toolkit/windows/gadget_lifetime.h"
#include "toolkit/windows/gadget_registry.h"

inline tktest::MessageLog g_notifyLog;

// A notification code as the log keeps it (the codes are negative numbers).
constexpr LPARAM Code(UINT code) { return static_cast<LPARAM>(static_cast<int>(code)); }

inline LRESULT TK_CALL LogNotifications(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    g_notifyLog.Add(window, message, header->idFrom, Code(header->code));
  } else if (message == WM_COMMAND) {
    g_notifyLog.Add(window, message, wParam, lParam);
  }
  return 0;
}

class NotificationTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                       ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES |
                                           ICC_BAR_CLASSES | ICC_DATE_CLASSES | ICC_UPDOWN_CLASS};
    ASSERT_TRUE(InitCommonControlsEx(&classes));
    g_notifyLog.Clear();
  }

  // A child control registered as gadget `number`, which is also its identifier.
  HWND Gadget(const char* className, uint32_t style, int32_t number, int width = 300, int height = 200) {
    HWND control = window_.AddChild(className, style, number, 0, 0, width, height);
    EXPECT_NE(control, nullptr) << className << " creation failed, error " << GetLastError();
    ADDIN9999(number, control);
    return control;
  }

  // Starts logging; entries recorded so far are dropped.
  void StartLogging() {
    tktest::Settle();
    g_notifyLog.Clear();
    SETWINDOWCALLBACK(&LogNotifications, 0);
  }

  tktest::TestWindow window_{WS_OVERLAPPEDWINDOW, 640, 480};
};
