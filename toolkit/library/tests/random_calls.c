/* Random calls of the toolkit through the DLL, as a careless program would
 * make them: gadgets of a few numbers made, freed and used in any order,
 * also without a window or after it closed; list box rows, colours, fonts,
 * texts, bounds, tooltips, status bars, polls, and two lists walked and
 * edited at random positions.  Every call must return; each result is held
 * against its header line, and each list's size against a count kept here.
 *
 *   toolkit_random_calls [seed [calls]]     (defaults: 1 and 20000)
 *
 * A fixed seed makes the same calls every time; CI runs a few seconds of
 * them, a long run takes any seed and millions of calls. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "password_book_toolkit.h"

static unsigned long g_state;
static long g_failed;
static unsigned long g_call;

static unsigned Next(unsigned range) {
  g_state = g_state * 1103515245ul + 12345ul;
  return (unsigned)((g_state >> 8) & 0xFFFFFFul) % range;
}

static void Hold(int ok, const char *what) {
  if (!ok) {
    ++g_failed;
    printf("call %lu: %s\n", g_call, what);
  }
}

/* A toolkit string: never null, as long as it says, zero behind it. */
static void HoldString(TkString text, const char *what) {
  Hold(text != NULL && STRINGLENGTH(text) >= 0 && text[STRINGLENGTH(text)] == '\0', what);
  FREESTRING(text);
}

enum { kLists = 2, kWindows = 2 };
static TkList *g_lists[kLists];
static int32_t g_sizes[kLists];
static HWND g_windows[kWindows];

static int32_t Number(void) { return (int32_t)Next(12) - 1; }
static int32_t Position(int32_t size) { return (int32_t)Next((unsigned)size + 3) - 1; }
static const char *Text(void) {
  static const char *const kTexts[] = {"", "a", "two words", "\xe4\xf6\xfc", NULL, "a longer text than most rows"};
  return kTexts[Next(sizeof kTexts / sizeof kTexts[0])];
}

/* The current gadget list: one of the windows (maybe closed), or none. */
static void ChooseGadgetList(void) {
  const unsigned which = Next(kWindows + 1);
  UseGadgetList(which == kWindows ? NULL : g_windows[which]);
}

static void ReopenWindow(void) {
  const unsigned which = Next(kWindows);
  if (IsWindow(g_windows[which])) {
    Hold(Close_Window(g_windows[which]) != 0, "Close_Window of an open window");
  } else {
    g_windows[which] = OpenWindow("random", (int32_t)Next(300), (int32_t)Next(300), 200, 150, WS_OVERLAPPEDWINDOW, 0);
    Hold(g_windows[which] != NULL, "OpenWindow");
  }
}

static void MakeGadget(void) {
  const int32_t number = Number();
  const HWND before = GadgetID(number);
  HWND made = NULL;
  switch (Next(5)) {
    case 0: made = StringGadget(number, 0, 0, 80, 20, Text(), 0, 0); break;
    case 1: made = TextGadget(number, 0, 0, 80, 20, Text(), 0); break;
    case 2: made = ListBoxGadget(number, 0, 0, 80, 60, LBS_NOTIFY, 0); break;
    case 3: made = ImageGadget(number, 0, 0, 16, 16, NULL, (int32_t)Next(2)); break;
    default: made = STATUSBARGADGET(number, Text(), 0, 0); break;
  }
  Hold(made == NULL || GadgetID(number) == made, "a made gadget is registered under its number");
  Hold(made != NULL || GadgetID(number) == before, "a gadget not made leaves its number as it was");
}

/* A row operation's result: LB_ERR for a number that names no list box. */
static void HoldRow(int32_t number, int32_t result, const char *what) {
  Hold(result >= LB_ERRSPACE && (GADGETCLASS(GadgetID(number)) == PBTK_CLASS_LISTBOX || result == LB_ERR), what);
}

static void UseListBox(void) {
  const int32_t number = Number();
  const int32_t rows = (int32_t)Next(4);
  switch (Next(5)) {
    case 0: HoldRow(number, GetItemListBox(number), "GetItemListBox"); break;
    case 1: HoldRow(number, SetItemListBox(number, rows - 1), "SetItemListBox"); break;
    case 2: HoldRow(number, AddListBoxItem(number, Text(), rows - 1), "AddListBoxItem"); break;
    case 3: HoldRow(number, DeleteListBoxItem(number, rows - 1), "DeleteListBoxItem"); break;
    default: HoldString(GetListBoxText(number, rows - 1), "GetListBoxText"); break;
  }
}

static void UseGadget(void) {
  const int32_t number = Number();
  switch (Next(8)) {
    case 0: Hold(FREEGADGET(number) == 0 || GadgetID(number) == NULL, "FREEGADGET unregisters"); break;
    case 1: SetGadgetText(number, Text()); break;
    case 2: HoldString(GetGadgetText(number, (int32_t)Next(10)), "GetGadgetText"); break;
    case 3: Hold(SetGadgetColor(number, Next(0x1000000), Next(0x1000000), (int32_t)Next(5)) == 1, "SetGadgetColor"); break;
    case 4: GetGadgetColor(number, (int32_t)Next(6)); break;
    case 5: Hold(ColorAdd(GadgetID(number), Next(0x1000000), 0) == 1, "ColorAdd"); break;
    case 6: SETGADGETFONT(number, GGF()); break;
    default: Hold(GADGETCLASS(GadgetID(number)) >= 0, "GADGETCLASS"); break;
  }
}

static void UseWindow(void) {
  const HWND window = g_windows[Next(kWindows)];
  switch (Next(7)) {
    case 0: RESIZEWINDOW(window, (int32_t)Next(400), PBTK_KEEP, 100 + (int32_t)Next(300), PBTK_KEEP); break;
    case 1: Hold(WINDOWBOUNDS(window, 50, 50, 600, 600) == 1, "WINDOWBOUNDS"); break;
    case 2: Hold(TOOLBARTOOLTIP((int32_t)Next(8), Text()) == 1, "TOOLBARTOOLTIP"); break;
    case 3: HoldString(GET_GTOOL((int32_t)Next(8)), "GET_GTOOL"); break;
    case 4: SETSTATUSBARFIELD(Number(), (int32_t)Next(260) - 3, (int32_t)Next(200) - 1, Text()); break;
    case 5: DisableWindow(window, (int32_t)Next(3)); break;
    default: Hold(WINDOWEVENT() >= 0, "WINDOWEVENT"); break;
  }
}

/* One list call on one list; its size follows the header's lines. */
static void UseList(void) {
  const unsigned which = Next(kLists);
  TkList *const list = g_lists[which];
  const int32_t size = g_sizes[which];
  const int32_t position = Position(size);
  const int known = position >= 1 && position <= size;
  switch (Next(12)) {
    case 0: ADDELEMENT_S(list, Text()); ++g_sizes[which]; break;
    case 1: ADDELEMENTHEAD_IN(list, (int32_t)Next(1000)); ++g_sizes[which]; break;
    case 2: INSERTELEMENT_D(list, position, 0.5); ++g_sizes[which]; break;
    case 3: DELETEELEMENT(list, position); if (known) --g_sizes[which]; break;
    case 4: MOVEELEMENT(list, position, Position(size)); break;
    case 5: SELECTELEMENT(list, position); break;
    case 6: NEXTELEMENT(list); break;
    case 7: PREVELEMENT(list); break;
    case 8: HoldString(GETLIST_S(list), "GETLIST_S"); break;
    case 9: SETLIST_L(list, (int64_t)Next(1000) << 33); break;
    case 10: HoldString(GETVALUEELEMENT_S(list, position), "GETVALUEELEMENT_S"); break;
    default: if (Next(20) == 0) { CLEARLIST(list); g_sizes[which] = 0; } break;
  }
  Hold(SIZELIST(list) == g_sizes[which], "SIZELIST follows the calls");
}

static void UseCodec(void) {
  char bytes[24];
  const int32_t length = (int32_t)Next(sizeof bytes);
  int32_t i;
  TkString coded;
  TkString decoded;
  for (i = 0; i < length; ++i) bytes[i] = (char)Next(256);
  coded = ENCODE64(bytes, length);
  decoded = DECODE64(coded, STRINGLENGTH(coded));
  Hold(STRINGLENGTH(decoded) == length && memcmp(decoded, bytes, (size_t)length) == 0, "Base64 round trip");
  FREESTRING(coded);
  FREESTRING(decoded);
}

int main(int argc, char **argv) {
  const unsigned long seed = argc > 1 ? strtoul(argv[1], NULL, 10) : 1ul;
  const unsigned long calls = argc > 2 ? strtoul(argv[2], NULL, 10) : 20000ul;
  int i;
  g_state = seed;
  for (i = 0; i < kLists; ++i) g_lists[i] = NEWLIST();
  for (i = 0; i < kWindows; ++i) g_windows[i] = OpenWindow("random", 0, 0, 200, 150, WS_OVERLAPPEDWINDOW, 0);
  for (g_call = 0; g_call < calls; ++g_call) {
    switch (Next(20)) {
      case 0: ReopenWindow(); break;
      case 1: case 2: ChooseGadgetList(); break;
      case 3: case 4: case 5: MakeGadget(); break;
      case 6: case 7: case 8: UseListBox(); break;
      case 9: case 10: case 11: UseGadget(); break;
      case 12: case 13: UseWindow(); break;
      case 14: UseCodec(); break;
      default: UseList(); break;
    }
  }
  for (i = 0; i < kWindows; ++i) {
    if (IsWindow(g_windows[i])) Close_Window(g_windows[i]);
  }
  for (i = 0; i < kLists; ++i) DELETELIST(g_lists[i]);
  printf("seed %lu, %lu calls: %ld failed\n", seed, calls, g_failed);
  return g_failed == 0 ? 0 : 1;
}
