#include "toolkit/windows/colour_table.h"

#include <iterator>

#include "toolkit/base/lasting.h"
#include "toolkit/windows/colour_state.h"
#include "toolkit/windows/control_class.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/value_list.h"

namespace {

// Each record is three entries: handle, background colour, text colour.
constexpr std::size_t kRecord = 3;
constexpr std::ptrdiff_t kBackground = 1;
constexpr std::ptrdiff_t kText = 2;

constexpr int kModeBackground = 1;
constexpr int kModeText = 2;
constexpr int kModeBoth = 3;

// DSGC's code for a scroll bar, whose parent must be asked to recolour it.
constexpr int kScrollBarCode = 2;

// Made at first use and kept while the toolkit is loaded.
constinit tk::Lasting<tk::ValueList> g_table;

tk::ValueList& Table() { return *g_table; }

tk::ValueList::Position FirstRecord(HWND handle) {
  return Table().FindRecord(tk::HandleValue(handle), kRecord, 0);
}

int32_t Stored(COLORREF colour) { return static_cast<int32_t>(colour); }
COLORREF Colour(int32_t stored) { return static_cast<COLORREF>(stored); }

// The colour at `field` of `handle`'s first record; `found` tells a miss.
COLORREF Lookup(HWND handle, std::ptrdiff_t field, bool& found) {
  auto record = FirstRecord(handle);
  found = record != Table().End();
  return found ? Colour(std::next(record, field)->value) : 0;
}

}  // namespace

TK_API int32_t TK_CALL ColorAdd(HWND handle, COLORREF background, COLORREF text) try {
  // Lookups only ever reach a handle's first record: a second one would be
  // memory kept for nothing.
  if (FirstRecord(handle) != Table().End()) return 1;
  Table().AppendRecord({tk::HandleValue(handle), Stored(background), Stored(text)});
  return 1;
} catch (...) {
  // No memory for the record: the control keeps having none.
  return 0;
}

TK_API COLORREF TK_CALL GetGadgetColor(INT_PTR key, int type) {
  bool found = false;
  switch (static_cast<signed char>(type)) {
    case 1:
    case 2: {
      // A number that names no control has no colours, whatever record a
      // handle 0 may have.
      const HWND handle = GadgetID(static_cast<int32_t>(key));
      if (handle == nullptr) return CLR_INVALID;
      const COLORREF colour = Lookup(handle, static_cast<signed char>(type) == 1 ? kBackground : kText, found);
      return found ? colour : CLR_INVALID;
    }
    case 3:
    case 4: {
      // A miss also raises the error flag, as the window procedure's own
      // lookup does.
      const HWND handle = reinterpret_cast<HWND>(key);
      found = FirstRecord(handle) != Table().End();
      const COLORREF colour = tk::AnsweredColour(handle, static_cast<signed char>(type) == 4);
      return found ? colour : CLR_INVALID;
    }
    default:
      return CLR_INVALID;
  }
}

TK_API int32_t TK_CALL SetGadgetColor(int32_t number, COLORREF background,
                                      COLORREF text, int mode) {
  const HWND handle = GadgetID(number);
  const int code = DSGC(handle, background, text, mode);
  // A gadget without a record (an image gadget) keeps having none.
  auto record = FirstRecord(handle);
  if (record != Table().End()) {
    const int m = static_cast<signed char>(mode);
    if (m == kModeBackground || m == kModeBoth) {
      std::next(record, kBackground)->value = Stored(background);
    }
    if (m == kModeText || m == kModeBoth) {
      std::next(record, kText)->value = Stored(text);
    }
  }
  if (code == kScrollBarCode) {
    // Scroll bars take their colours from the parent's answer only.
    SendMessageA(GetParent(handle), WM_CTLCOLORSCROLLBAR, 0,
                 reinterpret_cast<LPARAM>(handle));
  }
  return 1;
}

namespace tk {

COLORREF AnsweredColour(HWND control, bool text) {
  bool found = false;
  const COLORREF colour = Lookup(control, text ? kText : kBackground, found);
  // The window procedure answers the next colour request without colours
  // when a control has no record.
  if (!found) ERR_(1);
  return colour;
}

void RemoveColourRecord(HWND handle) {
  auto record = FirstRecord(handle);
  if (record != Table().End()) Table().RemoveRecord(record, kRecord);
}

}  // namespace tk
