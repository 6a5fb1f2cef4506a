#include "toolkit/windows/gadget_registry.h"

#include <iterator>

#include "toolkit/base/lasting.h"
#include "toolkit/windows/colour_table.h"
#include "toolkit/windows/status_bar.h"
#include "toolkit/windows/value_list.h"

namespace {

// Each registration is two entries: the gadget number, then its handle.
constexpr std::size_t kRecord = 2;
constexpr std::size_t kNumber = 0;
constexpr std::size_t kHandle = 1;

// Made at first use and kept while the toolkit is loaded.
constinit tk::Lasting<tk::ValueList> g_registry;

tk::ValueList& Registry() { return *g_registry; }

}  // namespace

TK_API int32_t TK_CALL ADDIN9999(int32_t number, HWND handle) try {
  FREEGADGET(number);
  Registry().AppendRecord({number, tk::HandleValue(handle)});
  return 1;
} catch (...) {
  // No memory for the registration: the number names no gadget now.
  return 0;
}

TK_API HWND TK_CALL GadgetID(int32_t number) {
  auto record = Registry().FindRecord(number, kRecord, kNumber);
  if (record == Registry().End()) return nullptr;
  return tk::WindowOfValue(std::next(record)->value);
}

TK_API int32_t TK_CALL ID_In_Number(HWND handle) {
  auto record = Registry().FindRecord(tk::HandleValue(handle), kRecord, kHandle);
  return record == Registry().End() ? 0 : record->value;
}

TK_API int TK_CALL FREEGADGET(int32_t number) {
  const HWND handle = GadgetID(number);
  // A status bar's field record goes with the status bar itself; freeing
  // another gadget of the same window leaves it, so that window's bar
  // still follows its size.
  tk::ForgetStatusBar(handle);
  if (handle != nullptr) tk::RemoveColourRecord(handle);
  const bool destroyed = DestroyWindow(handle) != FALSE;
  auto record = Registry().FindRecord(number, kRecord, kNumber);
  if (record != Registry().End()) Registry().RemoveRecord(record, kRecord);
  return destroyed ? 1 : 0;
}

TK_API int32_t TK_CALL UseGadgetList(HWND window) {
  Registry().slot = window;
  return 1;
}

TK_API HWND TK_CALL GETGURRENTAL() { return Registry().slot; }
