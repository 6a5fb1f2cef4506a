/* The failure values the header promises, for what a program gets wrong:
 * list box rows of a number that names no gadget, closing the handle an
 * opener gives on failure, the colours of a gadget that could not be made,
 * and freeing a number whose handle names another window. */
#include <stdio.h>

#include "exercise.h"

/* Never registered by any group. */
enum { kNeverMade = 4242, kNotMade = 4243, kForeign = 4244 };

static void ListBoxRows(void) {
  const struct {
    const char *call;
    int32_t result;
    int32_t expected;
  } kCases[] = {
      {"GetItemListBox", TK(GetItemListBox)(kNeverMade), -1},
      {"SetItemListBox", TK(SetItemListBox)(kNeverMade, 0), -1},
      {"AddListBoxItem", TK(AddListBoxItem)(kNeverMade, "row", PBTK_LIST_END), LB_ERR},
      {"DeleteListBoxItem", TK(DeleteListBoxItem)(kNeverMade, 0), LB_ERR},
      {"CLOSE_FILE(INVALID_HANDLE_VALUE)", TK(CLOSE_FILE)(INVALID_HANDLE_VALUE), 0},
  };
  size_t i;
  for (i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
    if (kCases[i].result != kCases[i].expected) {
      printf("%s gave %ld, not %ld\n", kCases[i].call, (long)kCases[i].result, (long)kCases[i].expected);
    }
    CHECK(kCases[i].result == kCases[i].expected);
  }
}

/* A gadget that could not be made names nothing: no handle, no colours;
 * without a window, and in a window that was closed. */
static void GadgetNotMade(void) {
  const HWND closed = OpenGroupWindow("closed", 0);
  const HWND parents[2] = {NULL, closed};
  size_t i;
  CHECK(TK(Close_Window)(closed) != 0);
  CHECK(TK(GETGURRENTAL)() == closed);
  for (i = 0; i < 2; ++i) {
    CHECK(TK(UseGadgetList)(parents[i]) == 1);
    CHECK(TK(StringGadget)(kNotMade, 0, 0, 10, 10, "x", 0, 0) == NULL);
    CHECK(TK(GadgetID)(kNotMade) == NULL);
    CHECK(TK(GetGadgetColor)(kNotMade, PBTK_COLOUR_BACKGROUND_OF_NUMBER) == CLR_INVALID);
    CHECK(TK(GetGadgetColor)(kNotMade, PBTK_COLOUR_TEXT_OF_NUMBER) == CLR_INVALID);
    CHECK(TK(FREEGADGET)(kNotMade) == 0);
  }
  CHECK(TK(GetGadgetColor)(kNeverMade, PBTK_COLOUR_BACKGROUND_OF_NUMBER) == CLR_INVALID);
}

/* FREEGADGET destroys only a window that still names the gadget: not a
 * window registered under a number that is not its control id, as a stale
 * registration's handle may by then name another window. */
static void ForeignWindows(void) {
  const HWND window = OpenGroupWindow("foreign", 0);
  const HWND child = CreateWindowExA(0, "static", "", WS_CHILD, 0, 0, 10, 10, window, (HMENU)(INT_PTR)5, NULL, NULL);
  const HWND handles[2] = {window, child};
  size_t i;
  CHECK(child != NULL);
  for (i = 0; i < 2; ++i) {
    CHECK(TK(ADDIN9999)(kForeign, handles[i]) == 1 && TK(GadgetID)(kForeign) == handles[i]);
    CHECK(TK(FREEGADGET)(kForeign) == 0);
    CHECK(IsWindow(handles[i]) && TK(GadgetID)(kForeign) == NULL);
  }
  CHECK(TK(ADDIN9999)(5, child) == 1 && TK(FREEGADGET)(5) == 1 && !IsWindow(child));
  CHECK(TK(Close_Window)(window) != 0);
}

void FailureValues(void) {
  ListBoxRows();
  GadgetNotMade();
  ForeignWindows();
}
