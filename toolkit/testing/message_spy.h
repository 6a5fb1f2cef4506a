#pragma once
// Records the messages one window's procedure receives, by subclassing the
// window for the spy's lifetime; every message still reaches the procedure.

#include <functional>

#include "toolkit/base/win.h"
#include "toolkit/testing/message_sequence.h"

namespace tktest {

class MessageSpy {
 public:
  // Which messages to record; all of them when empty.
  using Filter = std::function<bool(UINT message)>;

  explicit MessageSpy(HWND window, Filter filter = {});
  ~MessageSpy();
  MessageSpy(const MessageSpy&) = delete;
  MessageSpy& operator=(const MessageSpy&) = delete;

  const std::vector<MessageRow>& Rows() const { return log_.Rows(); }
  void Clear() { log_.Clear(); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_;
  Filter filter_;
  WNDPROC previous_;
  MessageLog log_;
};

// Filters that keep only the messages the toolkit's window procedure records,
// or only the ones in the list.
MessageSpy::Filter RecordedMessagesOnly();
MessageSpy::Filter OnlyMessages(std::vector<UINT> messages);

}  // namespace tktest
