#include "toolkit/windows/window_subclass.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "toolkit/base/lasting.h"

namespace tk {

namespace {

struct Link {
  SubclassProcedure procedure = nullptr;
  void* data = nullptr;
  SubclassRelease release = nullptr;
};

// What one subclassed window keeps.  `links` in the order they were added:
// the last sees a message first.  `next` is how many links the message now
// being handled has still to pass (saved and restored around each message,
// which a procedure may send again to its own window; none outside any
// message, so that a call from there goes to the window's own procedure);
// `calls` how many messages are being handled at once.
struct Record {
  WNDPROC original = nullptr;
  bool unicode = false;
  bool destroyed = false;
  int calls = 0;
  std::size_t next = 0;
  std::vector<Link> links;
};

// Every subclassed window by its handle.  A table in the process rather
// than a window property: Wine keeps properties in its server, and a
// look-up per message would cost a round trip for each row a long list
// takes.  Each record has a place of its own, so one being handled stays
// where it is while another window is added.
constinit Lasting<std::unordered_map<HWND, std::unique_ptr<Record>>> g_records;

std::unordered_map<HWND, std::unique_ptr<Record>>& Records() { return *g_records; }

Record* Find(HWND window) {
  const auto found = Records().find(window);
  return found == Records().end() ? nullptr : found->second.get();
}

void Forget(HWND window) {
  const auto found = Records().find(window);
  if (found == Records().end()) return;
  const std::unique_ptr<Record> record = std::move(found->second);
  Records().erase(found);
  for (auto link = record->links.rbegin(); link != record->links.rend(); ++link) {
    if (link->release != nullptr) link->release(link->data);
  }
}

LRESULT PassOn(Record& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::size_t at = record.next;
  if (at == 0) {
    return record.unicode ? CallWindowProcW(record.original, window, message, wParam, lParam)
                          : CallWindowProcA(record.original, window, message, wParam, lParam);
  }
  // A copy: a procedure may add a subclass, which moves the links.
  const Link link = record.links[at - 1];
  record.next = at - 1;
  const LRESULT result = link.procedure(window, message, wParam, lParam, link.data);
  record.next = at;
  return result;
}

void PutBackOriginal(const Record& record, HWND window) {
  const auto original = reinterpret_cast<LONG_PTR>(record.original);
  if (record.unicode) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, original);
  } else {
    SetWindowLongPtrA(window, GWLP_WNDPROC, original);
  }
}

LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool unicode) {
  Record* const record = Find(window);
  if (record == nullptr) {
    return unicode ? DefWindowProcW(window, message, wParam, lParam)
                   : DefWindowProcA(window, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) {
    PutBackOriginal(*record, window);
    record->destroyed = true;
  }
  ++record->calls;
  const std::size_t saved = record->next;
  record->next = record->links.size();
  const LRESULT result = PassOn(*record, window, message, wParam, lParam);
  record->next = saved;
  --record->calls;
  if (record->destroyed && record->calls == 0) Forget(window);
  return result;
}

LRESULT CALLBACK DispatchAnsi(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(window, message, wParam, lParam, false);
}

LRESULT CALLBACK DispatchUnicode(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(window, message, wParam, lParam, true);
}

const Link* FindLink(const Record& record, SubclassProcedure procedure) {
  for (const Link& link : record.links) {
    if (link.procedure == procedure) return &link;
  }
  return nullptr;
}

// Whether a window already subclassed takes one more.
bool Takes(const Record& record, SubclassProcedure procedure, MessageText text) {
  return !record.destroyed && FindLink(record, procedure) == nullptr &&
         (text == MessageText::kAsTheWindow || record.unicode);
}

// A window of this thread: the table serves one thread, and no process may
// change another's window procedure.
bool IsOwnWindow(HWND window) {
  return IsWindow(window) != FALSE &&
         GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// The record of a window not yet subclassed, its dispatcher installed;
// nullptr when the window refuses it.
Record* Begin(HWND window, MessageText text) {
  // The record is in the table before the dispatcher is installed, so that
  // no dispatcher ever runs without its record.
  std::unique_ptr<Record>& slot = Records()[window];
  slot = std::make_unique<Record>();
  Record* const record = slot.get();
  record->unicode = text == MessageText::kUtf16 || IsWindowUnicode(window) != FALSE;
  const LONG_PTR previous =
      record->unicode
          ? SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DispatchUnicode))
          : SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DispatchAnsi));
  if (previous == 0) {
    Records().erase(window);
    return nullptr;
  }
  record->original = reinterpret_cast<WNDPROC>(previous);
  return record;
}

}  // namespace

bool AddSubclass(HWND window, SubclassProcedure procedure, void* data, SubclassRelease release,
                 MessageText text) {
  Record* record = nullptr;
  if (procedure != nullptr && IsOwnWindow(window)) {
    record = Find(window);
    if (record == nullptr) {
      record = Begin(window, text);
    } else if (!Takes(*record, procedure, text)) {
      record = nullptr;
    }
  }
  if (record == nullptr) {
    if (release != nullptr) release(data);
    return false;
  }
  record->links.push_back(Link{procedure, data, release});
  return true;
}

void* SubclassData(HWND window, SubclassProcedure procedure) {
  const Record* const record = Find(window);
  const Link* const link = record != nullptr ? FindLink(*record, procedure) : nullptr;
  return link != nullptr ? link->data : nullptr;
}

LRESULT CallNextProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Record* const record = Find(window);
  if (record == nullptr) return 0;
  return PassOn(*record, window, message, wParam, lParam);
}

}  // namespace tk
