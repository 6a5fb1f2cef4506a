#pragma once
// The gadget registry: which window handle each caller-chosen gadget number
// names, and the current gadget list (the window new gadgets go into).  A
// table only: registering and freeing a gadget, which also touch its other
// records, are in gadget_lifetime.h.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// The handle of the first registration of `number`; 0 when it has none.
TK_API HWND TK_CALL GadgetID(int32_t number);
// The gadget number of the first registration of `handle`; 0 when none.
TK_API int32_t TK_CALL ID_In_Number(HWND handle);
// Makes `window` the current gadget list; 1.
TK_API int32_t TK_CALL UseGadgetList(HWND window);
// The current gadget list: 0 until a window is opened or chosen.
TK_API HWND TK_CALL GETGURRENTAL();

namespace tk {

// Gadget numbers a constructor takes: a number is also the control id, and
// WM_COMMAND carries only the low 16 bits of that, so a larger number would
// report (and collide with) another one.  kLargestGadgetNumber is the
// public header's PBTK_GADGET_NUMBER_MAX.
inline constexpr int32_t kLargestGadgetNumber = 65535;
constexpr bool IsGadgetNumber(int32_t number) { return number >= 0 && number <= kLargestGadgetNumber; }

// Appends a registration of `handle` under `number`, whole or (throwing
// std::bad_alloc without memory for it) not at all.
void AddRegistration(int32_t number, HWND handle);
// Whether `number` has a registration (of handle 0, too).
bool IsRegistered(int32_t number);
// Drops the first registration of `number`, if there is one.
void DropRegistration(int32_t number);

}  // namespace tk
