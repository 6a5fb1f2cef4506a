/* What a program built on the toolkit alone relies on, each claim of the
 * header in a table where there are several: gadget numbers reported as
 * themselves, the wheel as its own event, keys and Tab in the gadgets of a
 * window that asks, notification codes, misuse refused (null and freed
 * lists and strings), failure values that no result can be, the strict
 * Base64 check, Unicode fields and UTF-8 texts, gadget tooltips, the
 * display scale, and WAITEVENT returning when no event can come. */
#include "exercise.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Handles every waiting message and every pending entry. */
static void Settle(HWND window) {
  MSG message;
  int calls = 0;
  while ((TK(WINDOWEVENT)() != PBTK_EVENT_NONE || PeekMessageW(&message, NULL, 0, 0, PM_NOREMOVE)) && calls < 1000) {
    ++calls;
  }
  SendMessageA(window, WM_CLOSE, 0, 0);
  CHECK(TK(WAITEVENT)() == PBTK_EVENT_CLOSE);
}

static int SameString(TkString text, const char *expected) {
  const int same = (size_t)TK(STRINGLENGTH)(text) == strlen(expected) && strcmp(text, expected) == 0;
  TK(FREESTRING)(text);
  return same;
}

/* Numbers a constructor refuses, and the largest and smallest it takes,
 * which a control's command reports as themselves. */
static void GadgetNumbers(void) {
  const struct {
    int32_t number;
    int made;
  } kCases[] = {{70000, 0}, {65536, 0}, {-1, 0}, {INT32_MIN, 0}, {65535, 1}, {0, 1}};
  const HWND window = OpenGroupWindow("numbers", 0);
  size_t i;
  for (i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
    const int32_t number = kCases[i].number;
    const HWND made = TK(StringGadget)(number, 0, 0, 50, 20, "", 0, 0);
    if ((made != NULL) != kCases[i].made) printf("gadget %ld: made %d\n", (long)number, made != NULL);
    CHECK((made != NULL) == kCases[i].made);
    CHECK((TK(GadgetID)(number) != NULL) == kCases[i].made);
    if (made == NULL) {
      CHECK(TK(TextGadget)(number, 0, 0, 5, 5, "", 0) == NULL);
      CHECK(TK(ListBoxGadget)(number, 0, 0, 5, 5, 0, 0) == NULL);
      CHECK(TK(ImageGadget)(number, 0, 0, 5, 5, NULL, 0) == NULL);
      CHECK(TK(STATUSBARGADGET)(number, "", 0, 0) == NULL);
      continue;
    }
    Settle(window);
    CHECK(TK(SetGadgetText)(number, "changed") != 0);
    CHECK(TK(WAITEVENT)() == PBTK_EVENT_GADGET && TK(EVENTNUMBER)() == number);
    CHECK(TK(FREEGADGET)(number) == 1);
  }
  CHECK(TK(Close_Window)(window) != 0);
}

/* The wheel: its own code, the signed delta, the cursor in client
 * coordinates as a click has it (the message carries screen ones). */
static void Wheel(void) {
  const short kDeltas[] = {WHEEL_DELTA, -2 * WHEEL_DELTA};
  const HWND window = OpenGroupWindow("wheel", 0);
  size_t i;
  Settle(window);
  for (i = 0; i < sizeof kDeltas / sizeof kDeltas[0]; ++i) {
    POINT cursor = {30, 40};
    CHECK(ClientToScreen(window, &cursor));
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, kDeltas[i]), MAKELPARAM(cursor.x, cursor.y));
    CHECK(TK(WAITEVENT)() == PBTK_EVENT_WHEEL);
    CHECK(TK(EVENTNUMBER)() == kDeltas[i] && TK(EVENTKEY)() == MK_SHIFT);
    CHECK(TK(MOUSEX)() == 30 && TK(MOUSEY)() == 40 && TK(EVENTHWND)() == (int32_t)(INT_PTR)window);
  }
  CHECK(TK(Close_Window)(window) != 0);
}

static void PressShift(int down) {
  BYTE keys[256];
  CHECK(GetKeyboardState(keys));
  keys[VK_SHIFT] = (BYTE)(down ? 0x80 : 0);
  CHECK(SetKeyboardState(keys));
}

/* Keys of the gadgets of a window that asked, and Tab from gadget to
 * gadget in the order they were made, round at the ends; a window that
 * did not ask leaves both to its gadgets. */
static void GadgetKeys(void) {
  const HWND window = OpenGroupWindow("keys", 1);
  const HWND first = TK(StringGadget)(71, 5, 5, 100, 20, "one", 0, 0);
  const HWND label = TK(TextGadget)(72, 5, 30, 100, 20, "passed by", 0);
  const HWND second = TK(StringGadget)(73, 5, 55, 100, 20, "two", 0, 0);
  const HWND list = TK(ListBoxGadget)(74, 5, 80, 100, 40, LBS_NOTIFY, 0);
  const struct {
    HWND from;
    int shift;
    HWND to;
  } kTabs[] = {{first, 0, second}, {second, 0, list}, {list, 0, first}, {first, 1, list}, {second, 1, first}};
  size_t i;
  CHECK(first != NULL && label != NULL && second != NULL && list != NULL);
  CHECK(TK(GADGETKEYS)(GetDesktopWindow(), PBTK_KEYS_EVENTS) == 0);
  Settle(window);
  /* Not asked: Tab stays in the field, and the key makes no event. */
  SetFocus(first);
  PostMessageA(first, WM_KEYDOWN, VK_TAB, 1);
  Settle(window);
  CHECK(GetFocus() == first);
  CHECK(TK(GADGETKEYS)(window, PBTK_KEYS_EVENTS | PBTK_KEYS_TAB) == 1);
  PostMessageA(second, WM_KEYDOWN, VK_RETURN, 1);
  CHECK(TK(WAITEVENT)() == PBTK_EVENT_GADGET_KEY);
  CHECK(TK(EVENTNUMBER)() == 73 && TK(EVENTKEY)() == VK_RETURN && TK(EVENTHWND)() == (int32_t)(INT_PTR)second);
  for (i = 0; i < sizeof kTabs / sizeof kTabs[0]; ++i) {
    SetFocus(kTabs[i].from);
    PressShift(kTabs[i].shift);
    PostMessageA(kTabs[i].from, WM_KEYDOWN, VK_TAB, 1);
    Settle(window);
    PressShift(0);
    if (GetFocus() != kTabs[i].to) printf("Tab case %u went elsewhere\n", (unsigned)i);
    CHECK(GetFocus() == kTabs[i].to);
  }
  CHECK(TK(GADGETKEYS)(window, 0) == 1);
  SetFocus(first);
  PostMessageA(first, WM_KEYDOWN, VK_TAB, 1);
  Settle(window);
  CHECK(GetFocus() == first);
  CHECK(TK(Close_Window)(window) != 0);
}

/* A field's change comes as EN_UPDATE and EN_CHANGE, the code in
 * EVENTNOTIFICATION as in the high word of EVENTWPARAM. */
static void NotificationCodes(void) {
  const HWND window = OpenGroupWindow("codes", 0);
  int32_t seen = 0;
  int calls = 0;
  const HWND field = TK(StringGadget)(75, 5, 5, 100, 20, "", 0, 0);
  CHECK(field != NULL);
  Settle(window);
  /* A keystroke, then a marker behind it in the queue. */
  PostMessageW(field, WM_CHAR, 'a', 1);
  PostMessageA(window, WM_USER, 0, 0);
  while (TK(WAITEVENT)() == PBTK_EVENT_GADGET && calls++ < 100) {
    CHECK(TK(EVENTNUMBER)() == 75 && TK(EVENTNOTIFICATION)() == HIWORD(TK(EVENTWPARAM)()));
    if (TK(EVENTNOTIFICATION)() == EN_CHANGE) seen |= 1;
    if (TK(EVENTNOTIFICATION)() == EN_UPDATE) seen |= 2;
  }
  CHECK(seen == 3 && calls == 2);
  SendMessageA(window, WM_CLOSE, 0, 0);
  CHECK(TK(WAITEVENT)() == PBTK_EVENT_CLOSE && TK(EVENTNOTIFICATION)() == 0);
  CHECK(TK(Close_Window)(window) != 0);
}

/* Null, deleted and foreign list handles and strings, refused. */
static void MisuseRefused(void) {
  TkList *deleted = TK(NEWLIST)();
  TkString freed = TK(ENCODE64)("ab", 2);
  char foreign[16] = "abcdefghijklmno";
  char *allocated = (char *)malloc(16);
  TkList *const refused[2] = {NULL, deleted};
  size_t i;
  CHECK(deleted != NULL && allocated != NULL);
  TK(ADDELEMENT_S)(deleted, "gone");
  TK(DELETELIST)(deleted);
  TK(DELETELIST)(deleted);
  for (i = 0; i < 2; ++i) {
    TkList *const list = refused[i];
    TK(ADDELEMENT_S)(list, "x");
    TK(INSERTELEMENT_IN)(list, 1, 5);
    TK(SETLIST_D)(list, 1.5);
    TK(DELETEELEMENT)(list, 1);
    TK(MOVEELEMENT)(list, 1, 2);
    TK(CLEARLIST)(list);
    CHECK(TK(SIZELIST)(list) == -1);
    CHECK(TK(FIRSTELEMENT)(list) == NULL && TK(LASTELEMENT)(list) == NULL);
    CHECK(TK(NEXTELEMENT)(list) == NULL && TK(PREVELEMENT)(list) == NULL);
    CHECK(TK(SELECTELEMENT)(list, 1) == NULL && TK(GETLIST_IN)(list) == 0);
    CHECK(SameString(TK(GETVALUEELEMENT_S)(list, 1), ""));
  }
  TK(FREESTRING)(freed);
  CHECK(TK(STRINGLENGTH)(freed) == 0);
  TK(FREESTRING)(freed);
  CHECK(TK(STRINGLENGTH)(foreign + 4) == 0);
  TK(FREESTRING)(foreign + 4);
  memset(allocated, 'x', 16);
  CHECK(TK(STRINGLENGTH)(allocated + 4) == 0);
  TK(FREESTRING)(allocated + 4);
  free(allocated);
  CHECK(strcmp(foreign, "abcdefghijklmno") == 0);
}

/* Failure values no result can be. */
static void TellableFailures(void) {
  const HWND window = OpenGroupWindow("failures", 0);
  const HWND field = TK(StringGadget)(76, 5, 5, 100, 20, "", 0, 0);
  const struct {
    const char *call;
    int32_t result;
    int32_t expected;
  } kCases[] = {
      {"GetItemListBox(field)", TK(GetItemListBox)(76), LB_ERR},
      {"SetItemListBox(field)", TK(SetItemListBox)(76, 0), LB_ERR},
      {"AddListBoxItem(field)", TK(AddListBoxItem)(76, "row", PBTK_LIST_END), LB_ERR},
      {"DeleteListBoxItem(field)", TK(DeleteListBoxItem)(76, 0), LB_ERR},
      {"AddListBoxItemUTF8(field)", TK(AddListBoxItemUTF8)(76, "row", PBTK_LIST_END), LB_ERR},
      {"CENTERWINDOW(NULL)", TK(CENTERWINDOW)(NULL), 0},
      {"text colour of the field (black)", (int32_t)TK(GetGadgetColor)(76, PBTK_COLOUR_TEXT_OF_NUMBER), 0},
      {"colour of no gadget", (int32_t)TK(GetGadgetColor)(4299, PBTK_COLOUR_TEXT_OF_NUMBER), (int32_t)CLR_INVALID},
      {"colour of type 9", (int32_t)TK(GetGadgetColor)(76, 9), (int32_t)CLR_INVALID},
      {"colour of a window without one", (int32_t)TK(GetGadgetColor)((INT_PTR)window, PBTK_COLOUR_BACKGROUND_OF_HANDLE),
       (int32_t)CLR_INVALID},
  };
  size_t i;
  CHECK(field != NULL);
  for (i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
    if (kCases[i].result != kCases[i].expected) {
      printf("%s gave %ld, not %ld\n", kCases[i].call, (long)kCases[i].result, (long)kCases[i].expected);
    }
    CHECK(kCases[i].result == kCases[i].expected);
  }
  CHECK(SameString(TK(GetListBoxText)(76, 0), ""));
  TK(ERR_)(0);
  CHECK(TK(Close_Window)(window) != 0);
}

/* The strict test beside the lenient decoder. */
static void StrictBase64(void) {
  const struct {
    const char *text;
    int32_t is;
  } kCases[] = {{"QUJD", 1}, {"QUJDRA==", 1}, {"QUI=", 1}, {"", 1}, {"QUJD\r\nRA==", 0}, {"QUJDRB==", 0},
                {"QUJ=", 0}, {"QUJ", 0}, {"QU=D", 0}, {"QUJD====", 0}, {"QU JD", 0}, {"QUJD\xc3\xa9", 0}};
  const char bytes[5] = {'\0', '\xff', 'a', '\x80', '='};
  TkString coded = TK(ENCODE64)(bytes, 5);
  size_t i;
  for (i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
    const int32_t is = TK(ISBASE64)(kCases[i].text, (int32_t)strlen(kCases[i].text));
    if (is != kCases[i].is) printf("ISBASE64(\"%s\") gave %ld\n", kCases[i].text, (long)is);
    CHECK(is == kCases[i].is);
  }
  CHECK(TK(ISBASE64)(coded, TK(STRINGLENGTH)(coded)) == 1);
  CHECK(TK(ISBASE64)(NULL, 4) == 1);
  TK(FREESTRING)(coded);
}

/* Fields and lists keep every character: typed, set and read in UTF-8. */
static void UnicodeTexts(void) {
  static const char kText[] = "\xc5\x81\xc3\xb3\x64\xc5\xba \xe6\x9d\xb1\xe4\xba\xac"; /* a Polish town and Tokyo, in UTF-8 */
  static const wchar_t kWide[] = {0x0141, 0x00F3, 'd', 0x017A, ' ', 0x6771, 0x4EAC, 0};
  const HWND window = OpenGroupWindow("unicode", 0);
  const HWND field = TK(StringGadget)(77, 5, 5, 150, 20, "", 0, 0);
  const HWND list = TK(ListBoxGadget)(78, 5, 30, 150, 60, 0, 0);
  wchar_t shown[16];
  CHECK(field != NULL && list != NULL && IsWindowUnicode(field) && IsWindowUnicode(list));
  CHECK(TK(SetGadgetTextUTF8)(77, kText) != 0);
  CHECK(GetWindowTextW(field, shown, 16) == 7 && wcscmp(shown, kWide) == 0);
  CHECK(SameString(TK(GetGadgetTextUTF8)(77, 1), kText));
  CHECK(TK(SetGadgetTextUTF8)(77, "\xff broken") == 0);
  CHECK(SameString(TK(GetGadgetTextUTF8)(77, 1), kText));
  CHECK(TK(SetGadgetText)(77, "") != 0);
  /* A character typed: the loop hands it over whole. */
  SetFocus(field);
  PostMessageW(field, WM_CHAR, 0x017A, 1);
  Settle(window);
  CHECK(SameString(TK(GetGadgetTextUTF8)(77, 1), "\xc5\xba"));
  CHECK(TK(AddListBoxItemUTF8)(78, kText, PBTK_LIST_END) == 0);
  CHECK(TK(AddListBoxItemUTF8)(78, "\xc5", PBTK_LIST_END) == LB_ERR);
  CHECK(SameString(TK(GetListBoxTextUTF8)(78, 0), kText));
  CHECK(SameString(TK(GetListBoxTextUTF8)(78, 1), ""));
  CHECK(TK(Close_Window)(window) != 0);
}

static BOOL CALLBACK FindTooltip(HWND candidate, LPARAM found) {
  char className[32];
  HWND *const result = (HWND *)found;
  if (GetClassNameA(candidate, className, sizeof className) > 0 && strcmp(className, TOOLTIPS_CLASSA) == 0 &&
      GetWindow(candidate, GW_OWNER) == result[0]) {
    result[1] = candidate;
    return FALSE;
  }
  return TRUE;
}

/* The text the window's tooltip control holds for the gadget; "" for none. */
static void TooltipText(HWND window, HWND gadget, char *text, size_t size) {
  HWND found[2];
  TTTOOLINFOA tool;
  found[0] = window;
  found[1] = NULL;
  text[0] = '\0';
  EnumThreadWindows(GetCurrentThreadId(), FindTooltip, (LPARAM)found);
  if (found[1] == NULL) return;
  memset(&tool, 0, sizeof tool);
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.hwnd = window;
  tool.uId = (UINT_PTR)gadget;
  tool.lpszText = text;
  SendMessageA(found[1], TTM_GETTEXTA, (WPARAM)size, (LPARAM)&tool);
}

static void Tooltips(void) {
  const HWND window = OpenGroupWindow("tooltips", 0);
  const HWND field = TK(StringGadget)(79, 5, 5, 100, 20, "", 0, 0);
  const struct {
    const char *text;
    const char *held;
  } kCases[] = {{"Adds a note", "Adds a note"}, {"Deletes it", "Deletes it"}, {"", ""}, {"Again", "Again"}, {NULL, ""}};
  char held[64];
  size_t i;
  CHECK(field != NULL);
  CHECK(TK(GADGETTOOLTIP)(4298, "no gadget") == 0);
  for (i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
    CHECK(TK(GADGETTOOLTIP)(79, kCases[i].text) == 1);
    TooltipText(window, field, held, sizeof held);
    if (strcmp(held, kCases[i].held) != 0) printf("tooltip case %u holds \"%s\"\n", (unsigned)i, held);
    CHECK(strcmp(held, kCases[i].held) == 0);
  }
  CHECK(TK(Close_Window)(window) != 0);
}

static void DisplayScale(void) {
  const HWND window = OpenGroupWindow("scale", 0);
  const HDC screen = GetDC(NULL);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(NULL, screen);
  CHECK(TK(WINDOWDPI)(window) == dpi);
  CHECK(TK(WINDOWDPI)(NULL) == 0);
  CHECK(TK(SCALESIZE)(window, 100) == MulDiv(100, dpi, 96));
  CHECK(TK(SCALESIZE)(NULL, 240) == MulDiv(240, dpi, 96));
  CHECK(TK(Close_Window)(window) != 0);
}

/* Reading a list by position in order gives every element, and SIZELIST
 * before the walk leaves it whole. */
static void ListInOrder(void) {
  TkList *list = TK(NEWLIST)();
  int32_t i;
  int ok = 1;
  for (i = 1; i <= 500; ++i) TK(ADDELEMENT_IN)(list, i * 3);
  CHECK(TK(SIZELIST)(list) == 500);
  for (i = 1; i <= 500; ++i) ok &= TK(GETVALUEELEMENT_IN)(list, i) == i * 3;
  for (i = 500; i >= 1; i -= 7) ok &= TK(GETVALUEELEMENT_IN)(list, i) == i * 3;
  CHECK(ok);
  TK(DELETELIST)(list);
}

static DWORD WINAPI Watchdog(LPVOID finished) {
  if (WaitForSingleObject((HANDLE)finished, 20000) == WAIT_TIMEOUT) {
    printf("WAITEVENT waited with no toolkit window open\n");
    fflush(stdout);
    ExitProcess(3);
  }
  return 0;
}

static HWND g_closedByCallback;

static LRESULT PBTK_CALL CloseOnAsk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)window;
  (void)wParam;
  (void)lParam;
  if (message == WM_APP + 7) TK(Close_Window)(g_closedByCallback);
  return 0;
}

/* No toolkit window open, or the last one closed while WAITEVENT waits:
 * nothing can come, and it gives 0 at once. */
static void NoEventCanCome(void) {
  const HANDLE finished = CreateEventA(NULL, TRUE, FALSE, NULL);
  const HANDLE watchdog = CreateThread(NULL, 0, Watchdog, finished, 0, NULL);
  int calls;
  CHECK(finished != NULL && watchdog != NULL);
  /* Entries the closed windows left come out first (some make no event,
     0, either); then nothing is pending, and nothing can come. */
  for (calls = 0; calls < 5000; ++calls) TK(WAITEVENT)();
  CHECK(TK(WAITEVENT)() == PBTK_EVENT_NONE);
  PostThreadMessageA(GetCurrentThreadId(), WM_APP + 8, 0, 0);
  CHECK(TK(WAITEVENT)() == PBTK_EVENT_NONE);
  g_closedByCallback = OpenGroupWindow("closed while waiting", 0);
  Settle(g_closedByCallback);
  CHECK(TK(SETWINDOWCALLBACK)(CloseOnAsk, PBTK_SLOT_MESSAGE) == 1);
  PostThreadMessageA(GetCurrentThreadId(), WM_APP + 7, 0, 0);
  CHECK(TK(WAITEVENT)() == PBTK_EVENT_NONE && !IsWindow(g_closedByCallback));
  CHECK(TK(FREECALLBACK)(PBTK_SLOT_MESSAGE) == 1);
  SetEvent(finished);
  WaitForSingleObject(watchdog, INFINITE);
  CloseHandle(watchdog);
  CloseHandle(finished);
}

void DeveloperContracts(void) {
  GadgetNumbers();
  Wheel();
  GadgetKeys();
  NotificationCodes();
  MisuseRefused();
  TellableFailures();
  StrictBase64();
  UnicodeTexts();
  Tooltips();
  DisplayScale();
  ListInOrder();
  NoEventCanCome();
}
