#include "toolkit/windows/status_bar.h"

#include <algorithm>
#include <commctrl.h>

#include "toolkit/windows/colour_table.h"
#include "toolkit/windows/common_controls.h"
#include "toolkit/windows/fonts.h"
#include "toolkit/windows/gadget_lifetime.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/status_bar_records.h"

TK_API HWND TK_CALL STATUSBARGADGET(int32_t number, const char* text, uint32_t style,
                                    uint32_t exStyle) try {
  // Refused like every constructor's, though its id stays 0: one range of
  // numbers for every gadget.
  if (!tk::IsGadgetNumber(number)) return nullptr;
  tk::LoadControlClasses(ICC_BAR_CLASSES);
  // The record comes first, so that running out of memory for it leaves no
  // control behind; until the control exists it names no status bar.
  tk::StatusBarRecord& record = tk::AddStatusBarRecord(GETGURRENTAL());
  // Position and size 0: the control places itself along the parent's
  // bottom.  Its id stays 0; the gadget number names it in the registry.
  const HWND handle = CreateWindowExA(exStyle, STATUSCLASSNAMEA, text,
                                      style | WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                      GETGURRENTAL(), nullptr, nullptr, nullptr);
  if (handle == nullptr) {
    // No control: its record goes, and the number keeps what it named.
    tk::DropUnmadeStatusBar(record);
    return nullptr;
  }
  record.statusBar = handle;
  if (ADDIN9999(number, handle) == 0) {
    // No memory to register it: the control and its record go again.
    tk::ForgetStatusBar(handle);
    DestroyWindow(handle);
    return nullptr;
  }
  if (ColorAdd(handle, 0xF0F0F0, 0) == 0) {
    FREEGADGET(number);
    return nullptr;
  }
  if (GGF() != nullptr) SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(GGF()), 0);
  SendMessageA(handle, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text));
  return handle;
} catch (...) {
  // No memory for the record: no control was made.
  return nullptr;
}

TK_API LRESULT TK_CALL SETSTATUSBARFIELD(int32_t number, int32_t index, int32_t edge,
                                         const char* text) {
  const HWND handle = GadgetID(number);
  tk::StatusBarRecord* record = tk::StatusBarRecordOf(GetParent(handle));
  if (index < 0 || index >= tk::kStatusBarFields || record == nullptr) return 0;
  record->edges[static_cast<std::size_t>(index)] = edge;
  // The control takes the first `count` edges as its parts, whatever they
  // hold: fields set from 0 upwards without gaps give one part each.
  const auto count = std::count_if(record->edges.begin(), record->edges.end(),
                                   [](int32_t e) { return e != 0; });
  const LRESULT result = SendMessageA(handle, SB_SETPARTS, static_cast<WPARAM>(count),
                                      reinterpret_cast<LPARAM>(record->edges.data()));
  SendMessageA(handle, SB_SETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return result;
}

TK_API void TK_CALL TOOLTIPSTATUSBAR(int32_t number, int32_t index, const char* text) {
  SendMessageA(GadgetID(number), SB_SETTIPTEXTA, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text));
}
