#pragma once
// Procedures put in front of a window's own, each with data of its own
// that goes with the window: the one way the program keeps something per
// window.  The contract of the common controls' SetWindowSubclass, without
// loading them: the procedure added last sees a message first and passes
// it on with CallNextProcedure; once the window has handled WM_NCDESTROY
// its own procedure is put back and every subclass's data is released
// (after the outermost message then being handled returns, so a procedure
// that destroys its own window may still use its data on the way out).

#include <memory>
#include <utility>

#include "toolkit/base/win.h"

namespace tk {

// The form of the text in messages a subclass receives.  A window stays
// the form it is in, unless a subclass asks for UTF-16: then the window
// becomes a Unicode window and is called by the ...W functions, so that
// text beyond the code page reaches it and its readers unchanged.
enum class MessageText { kAsTheWindow, kUtf16 };

using SubclassProcedure = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      void* data);
using SubclassRelease = void (*)(void* data);

// Puts `procedure` in front of the window's procedure (and of the
// subclasses before it), with `data` released by `release` when the window
// goes.  False, and `data` released at once, when there is no window, the
// window has that procedure already, or its subclasses receive the other
// form of text.
bool AddSubclass(HWND window, SubclassProcedure procedure, void* data, SubclassRelease release,
                 MessageText text);

// The data `procedure` keeps for `window`; nullptr when it keeps none.
void* SubclassData(HWND window, SubclassProcedure procedure);

// Passes a message on from the subclass now handling it to the one before
// it, at the end to the window's own procedure, in the form of text the
// subclasses receive.  Outside any message of `window`, straight to the
// window's own procedure; 0 for a window with no subclass.
LRESULT CallNextProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A subclass with data of type `Data`, handled by `Procedure`, which
// receives its data by reference.
template <typename Data, LRESULT (*Procedure)(HWND, UINT, WPARAM, LPARAM, Data&)>
struct Subclass {
  static bool Add(HWND window, Data data, MessageText text) {
    auto kept = std::make_unique<Data>(std::move(data));
    return AddSubclass(window, &Call, kept.release(), &Release, text);
  }
  static Data* Of(HWND window) { return static_cast<Data*>(SubclassData(window, &Call)); }

 private:
  static LRESULT Call(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* data) {
    return Procedure(window, message, wParam, lParam, *static_cast<Data*>(data));
  }
  static void Release(void* data) { delete static_cast<Data*>(data); }
};

}  // namespace tk
