#include "toolkit/testing/message_spy.h"

#include <algorithm>

#include "toolkit/events/event_stack.h"

namespace tktest {
namespace {

constexpr const char* kSpyProperty = "tktest.MessageSpy";

}  // namespace

MessageSpy::MessageSpy(HWND window, Filter filter)
    : window_(window), filter_(std::move(filter)), previous_(nullptr) {
  SetPropA(window_, kSpyProperty, this);
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageSpy::Procedure)));
}

MessageSpy::~MessageSpy() {
  if (IsWindow(window_)) {
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    RemovePropA(window_, kSpyProperty);
  }
}

LRESULT CALLBACK MessageSpy::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* spy = static_cast<MessageSpy*>(GetPropA(window, kSpyProperty));
  if (!spy->filter_ || spy->filter_(message)) {
    spy->log_.Add(window, message, wParam, lParam);
  }
  return CallWindowProcA(spy->previous_, window, message, wParam, lParam);
}

MessageSpy::Filter RecordedMessagesOnly() {
  return [](UINT message) { return tk::IsRecordedMessage(message); };
}

MessageSpy::Filter OnlyMessages(std::vector<UINT> messages) {
  return [messages = std::move(messages)](UINT message) {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
  };
}

}  // namespace tktest
