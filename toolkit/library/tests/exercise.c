/* Every group of the toolkit through the public header, one table of cases
 * per group.  The windows stay hidden, so nothing here takes the focus. */
#include "exercise.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

static int g_passed;
static int g_failed;

void Check(int ok, const char *what, const char *file, int line) {
  if (ok) {
    ++g_passed;
  } else {
    ++g_failed;
    printf("%s:%d: failed: %s\n", file, line, what);
  }
}

int Summary(void) {
  printf("%d passed, %d failed\n", g_passed, g_failed);
  return g_failed == 0 ? 0 : 1;
}

/* True when the toolkit string holds exactly `length` bytes of `expected`;
 * the string is released. */
static int Holds(TkString text, const char *expected, int32_t length) {
  const int same = text != NULL && TK(STRINGLENGTH)(text) == length &&
                   memcmp(text, expected, (size_t)length) == 0 && text[length] == '\0';
  TK(FREESTRING)(text);
  return same;
}

static int HoldsText(TkString text, const char *expected) {
  return Holds(text, expected, (int32_t)strlen(expected));
}

/* Lists: one case per element type.  Each adds three values at the tail,
 * the head and in the middle, reads them back by position and through the
 * cursor, replaces two, moves and deletes one, then empties the list. */
#define LIST_CASE(SUFFIX, T, A, B, C, KEPT_A, KEPT_B, KEPT_C, SAME)              \
  static void ListOf##SUFFIX(void) {                                             \
    TkList *list = TK(NEWLIST)();                                                \
    CHECK(list != NULL);                                                         \
    TK(ADDELEMENT##SUFFIX)(list, A);                                             \
    TK(ADDELEMENTHEAD##SUFFIX)(list, B);                                         \
    TK(INSERTELEMENT##SUFFIX)(list, 2, C);                                       \
    CHECK(TK(SIZELIST)(list) == 3);                                              \
    CHECK(SAME(TK(GETVALUEELEMENT##SUFFIX)(list, 1), KEPT_B));                   \
    CHECK(SAME(TK(GETVALUEELEMENT##SUFFIX)(list, 2), KEPT_C));                   \
    CHECK(SAME(TK(GETVALUEELEMENT##SUFFIX)(list, 3), KEPT_A));                   \
    CHECK(TK(LASTELEMENT)(list) != NULL && SAME(TK(GETLIST##SUFFIX)(list), KEPT_A)); \
    CHECK(TK(PREVELEMENT)(list) != NULL && SAME(TK(GETLIST##SUFFIX)(list), KEPT_C)); \
    CHECK(TK(FIRSTELEMENT)(list) != NULL && SAME(TK(GETLIST##SUFFIX)(list), KEPT_B)); \
    TK(SETLIST##SUFFIX)(list, A);                                                \
    TK(SETVALUEELEMENT##SUFFIX)(list, 3, B);                                     \
    CHECK(SAME(TK(GETVALUEELEMENT##SUFFIX)(list, 1), KEPT_A));                   \
    CHECK(SAME(TK(GETVALUEELEMENT##SUFFIX)(list, 3), KEPT_B));                   \
    TK(MOVEELEMENT)(list, 1, 3);                                                 \
    CHECK(SAME(TK(GETLIST##SUFFIX)(list), KEPT_A));                              \
    CHECK(SAME(TK(GETVALUEELEMENT##SUFFIX)(list, 1), KEPT_C));                   \
    TK(DELETEELEMENT)(list, 1);                                                  \
    CHECK(TK(SIZELIST)(list) == 2);                                              \
    CHECK(TK(SELECTELEMENT)(list, 2) != NULL && SAME(TK(GETLIST##SUFFIX)(list), KEPT_A)); \
    CHECK(TK(NEXTELEMENT)(list) == NULL && TK(NEXTELEMENT)(list) == NULL);       \
    CHECK(SAME(TK(GETVALUEELEMENT##SUFFIX)(list, 9), (T)0));                     \
    TK(CLEARLIST)(list);                                                         \
    CHECK(TK(SIZELIST)(list) == 0 && TK(FIRSTELEMENT)(list) == NULL);            \
    CHECK(SAME(TK(GETLIST##SUFFIX)(list), (T)0));                                \
    TK(DELETELIST)(list);                                                        \
  }

#define SAME_NUMBER(result, expected) ((result) == (expected))
/* A text result is a new string; a text 0 stands for "". */
static int SameText(TkString result, const char *expected) {
  return HoldsText(result, expected == NULL ? "" : expected);
}

LIST_CASE(_S, const char *, "alpha", "beta", "gam\0ma", "alpha", "beta", "gam", SameText)
LIST_CASE(_SH, int16_t, 7, -32768, 32767, 7, -32768, 32767, SAME_NUMBER)
/* The 8-bit type keeps the low 8 bits and gives them back sign-extended. */
LIST_CASE(_B, int32_t, 0x17F, 255, -5, 127, -1, -5, SAME_NUMBER)
LIST_CASE(_IN, int32_t, 2147483647, -2147483647 - 1, 42, 2147483647, -2147483647 - 1, 42, SAME_NUMBER)
LIST_CASE(_L, int64_t, (int64_t)1 << 40, -((int64_t)1 << 62), 3, (int64_t)1 << 40, -((int64_t)1 << 62), 3,
          SAME_NUMBER)
LIST_CASE(_D, double, 0.5, -0x1p+1000, 3.25, 0.5, -0x1p+1000, 3.25, SAME_NUMBER)

static void Lists(void) {
  static void (*const kCases[])(void) = {ListOf_S, ListOf_SH, ListOf_B, ListOf_IN, ListOf_L, ListOf_D};
  size_t i;
  for (i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) kCases[i]();
  TK(DELETELIST)(NULL);
}

/* The codec: (bytes, length) in, length-counted strings out. */
static void Codec(void) {
  static const struct {
    const char *bytes;
    int32_t length;
    const char *base64;
  } kCases[] = {
      {"", 0, ""},           {"f", 1, "Zg=="},         {"fo", 2, "Zm8="},
      {"foo", 3, "Zm9v"},    {"a\0b", 3, "YQBi"},      {"\xff\xfe\xfd\xfc", 4, "//79/A=="},
  };
  static const char kBig[] = "QUJD";
  size_t i;
  for (i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
    const int32_t textLength = (int32_t)strlen(kCases[i].base64);
    CHECK(HoldsText(TK(ENCODE64)(kCases[i].bytes, kCases[i].length), kCases[i].base64));
    CHECK(Holds(TK(DECODE64)(kCases[i].base64, textLength), kCases[i].bytes, kCases[i].length));
  }
  /* Failures give the empty string: no input, or more than memory holds. */
  CHECK(HoldsText(TK(ENCODE64)(NULL, 5), ""));
  CHECK(HoldsText(TK(DECODE64)("Zm9v", -1), ""));
  CHECK(HoldsText(TK(ENCODE64)(kBig, 0x7FFFFFFF), ""));
  CHECK(HoldsText(TK(DECODE64)(kBig, 0x7FFFFFFF), ""));
  CHECK(TK(STRINGLENGTH)(NULL) == 0);
  TK(FREESTRING)(NULL);
}

/* Line files: what WRITE_STRINGN writes, READ_STRING reads back, and a file
 * with bare CRs and no final line end. */
static void LineFiles(void) {
  static const char *const kLines[] = {"first", "", "a longer third line"};
  static const struct {
    const char *content;
    const char *lines[4];
  } kRaw[] = {
      {"a\r\nb\rc\n\nlast", {"a", "bc", "", "last"}},
      {"\n", {"", NULL, NULL, NULL}},
  };
  char path[MAX_PATH];
  HANDLE file;
  size_t i;
  size_t n;
  DWORD written;
  sprintf(path, "pbtk_lines_%lu.txt", (unsigned long)GetCurrentProcessId());

  file = TK(CREATE_FILE)(path, FILE_ATTRIBUTE_NORMAL);
  CHECK(file != INVALID_HANDLE_VALUE);
  for (i = 0; i < 3; ++i) CHECK(TK(WRITE_STRINGN)(file, kLines[i]) == 1);
  CHECK(TK(E_O_F)(file) == 1);
  CHECK(TK(CLOSE_FILE)(file) != 0);
  file = TK(READ_FILE)(path, FILE_ATTRIBUTE_NORMAL);
  CHECK(file != INVALID_HANDLE_VALUE);
  for (i = 0; i < 3; ++i) {
    CHECK(TK(E_O_F)(file) == 0);
    CHECK(HoldsText(TK(READ_STRING)(file), kLines[i]));
  }
  CHECK(TK(E_O_F)(file) == 1);
  CHECK(HoldsText(TK(READ_STRING)(file), ""));
  CHECK(TK(CLOSE_FILE)(file) != 0);

  for (i = 0; i < sizeof kRaw / sizeof kRaw[0]; ++i) {
    file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    WriteFile(file, kRaw[i].content, (DWORD)strlen(kRaw[i].content), &written, NULL);
    CloseHandle(file);
    file = TK(READ_FILE)(path, 0);
    for (n = 0; n < 4 && kRaw[i].lines[n] != NULL; ++n) CHECK(HoldsText(TK(READ_STRING)(file), kRaw[i].lines[n]));
    CHECK(TK(E_O_F)(file) == 1);
    TK(CLOSE_FILE)(file);
  }
  DeleteFileA(path);

  CHECK(TK(READ_FILE)("no such folder\\no such file.txt", 0) == INVALID_HANDLE_VALUE);
  CHECK(TK(E_O_F)(INVALID_HANDLE_VALUE) == 1);
  CHECK(HoldsText(TK(READ_STRING)(INVALID_HANDLE_VALUE), ""));
}

/* A hidden top-level window: its own class, its placement, its colours. */
static HWND Windows(void) {
  static const struct {
    int32_t x, y, width, height;
    int32_t left, top, right, bottom;
  } kPlacements[] = {
      {10, 20, 300, 200, 10, 20, 310, 220},
      {PBTK_KEEP, 40, PBTK_KEEP, 250, 10, 40, 310, 290},
      {-5, PBTK_KEEP, 400, PBTK_KEEP, -5, 40, 395, 290},
  };
  RECT rect;
  size_t i;
  HBRUSH brush;
  char className[64];
  const HWND window = TK(OpenWindow)("exercise", 0, 0, 320, 240, WS_OVERLAPPEDWINDOW, 0);
  CHECK(window != NULL);
  CHECK(TK(GETGURRENTAL)() == window);
  CHECK(GetClassNameA(window, className, sizeof className) > 0 && strncmp(className, "CLASSCLASS_", 11) == 0);
  CHECK(TK(GADGETCLASS)(window) == PBTK_CLASS_OTHER);
  for (i = 0; i < sizeof kPlacements / sizeof kPlacements[0]; ++i) {
    CHECK(TK(RESIZEWINDOW)(window, kPlacements[i].x, kPlacements[i].y, kPlacements[i].width,
                           kPlacements[i].height) != 0);
    GetWindowRect(window, &rect);
    CHECK(rect.left == kPlacements[i].left && rect.top == kPlacements[i].top);
    CHECK(rect.right == kPlacements[i].right && rect.bottom == kPlacements[i].bottom);
    CHECK(TK(WINDOWX)(window) == kPlacements[i].left);
  }
  CHECK(TK(CENTERWINDOW)(window) == 1);
  GetWindowRect(window, &rect);
  CHECK(rect.left == GetSystemMetrics(SM_CXSCREEN) / 2 - 200);
  CHECK(TK(WINDOWX)(NULL) == 0);
  brush = TK(WindowColor)(window, RGB(10, 20, 30));
  CHECK(brush == (HBRUSH)(COLOR_BTNFACE + 1));
  brush = TK(WindowColor)(window, RGB(40, 50, 60));
  CHECK(brush != NULL && brush != (HBRUSH)(COLOR_BTNFACE + 1));
  DeleteObject(brush);
  CHECK(TK(WindowColor)(GetDesktopWindow(), 0) == NULL);
  CHECK(TK(DisableWindow)(window, 1) == 0 && !IsWindowEnabled(window));
  CHECK(TK(DisableWindow)(window, 0x100) != 0 && IsWindowEnabled(window));
  CHECK(TK(HideWindow)(window, 1) == 0 && !IsWindowVisible(window));
  return window;
}

/* Gadgets in the window: one case per constructor, then their texts,
 * colours, fonts, images and the list box rows. */
static void Gadgets(HWND window) {
  static const struct {
    int32_t number;
    int kind;
    const char *className;
    int32_t classNumber;
    COLORREF background;
  } kGadgets[] = {
      {11, 0, "Edit", PBTK_CLASS_OTHER, 0xFFFFFF},
      {12, 1, "Static", PBTK_CLASS_STATIC, 0xF0F0F0},
      {13, 2, "ListBox", PBTK_CLASS_LISTBOX, 0},
      {14, 3, "Static", PBTK_CLASS_STATIC, 0},
  };
  static const char *const kRows[] = {"one", "two", ""};
  HWND handle = NULL;
  HBITMAP bitmap;
  HBITMAP copy;
  HFONT font;
  char className[32];
  size_t i;
  CHECK(TK(UseGadgetList)(window) == 1);
  for (i = 0; i < sizeof kGadgets / sizeof kGadgets[0]; ++i) {
    const int32_t number = kGadgets[i].number;
    switch (kGadgets[i].kind) {
      case 0: handle = TK(StringGadget)(number, 5, 5, 100, 20, "typed", 0, 0); break;
      case 1: handle = TK(TextGadget)(number, 5, 30, 100, 20, "label", 0); break;
      case 2: handle = TK(ListBoxGadget)(number, 5, 55, 100, 80, LBS_NOTIFY, 0); break;
      default: handle = TK(ImageGadget)(number, 110, 5, 16, 16, NULL, 1); break;
    }
    CHECK(handle != NULL && GetParent(handle) == window);
    CHECK(TK(GadgetID)(number) == handle && TK(ID_In_Number)(handle) == number);
    CHECK(GetClassNameA(handle, className, sizeof className) > 0 && lstrcmpiA(className, kGadgets[i].className) == 0);
    CHECK(TK(GADGETCLASS)(handle) == kGadgets[i].classNumber);
    if (kGadgets[i].background != 0) {
      CHECK(TK(GetGadgetColor)(number, PBTK_COLOUR_BACKGROUND_OF_NUMBER) == kGadgets[i].background);
      CHECK(TK(GetGadgetColor)((INT_PTR)handle, PBTK_COLOUR_BACKGROUND_OF_HANDLE) == kGadgets[i].background);
    }
  }
  CHECK(HoldsText(TK(GetGadgetText)(11, 1), "typed"));
  CHECK(TK(SetGadgetText)(12, "new label") != 0);
  CHECK(HoldsText(TK(GetGadgetText)(12, PBTK_TEXT_LARGEST), "new label"));
  CHECK(HoldsText(TK(GetGadgetText)(999, 1), ""));
  CHECK(TK(SetGadgetColor)(11, RGB(1, 2, 3), RGB(4, 5, 6), PBTK_MODE_TEXT) == 1);
  CHECK(TK(GetGadgetColor)(11, PBTK_COLOUR_BACKGROUND_OF_NUMBER) == 0xFFFFFF);
  CHECK(TK(GetGadgetColor)(11, PBTK_COLOUR_TEXT_OF_NUMBER) == RGB(4, 5, 6));
  CHECK(TK(ColorAdd)(TK(GadgetID)(14), RGB(7, 8, 9), 0) == 1);
  CHECK(TK(GetGadgetColor)(14, PBTK_COLOUR_BACKGROUND_OF_NUMBER) == RGB(7, 8, 9));
  CHECK(TK(DSGC)(TK(GadgetID)(12), 0, 0, PBTK_MODE_BOTH) == 0);
  CHECK(TK(COOLOOR)(RGB(1, 1, 1), RGB(2, 2, 2)) == 1);
  CHECK(TK(ERR_)(0) == 1);

  for (i = 0; i < sizeof kRows / sizeof kRows[0]; ++i) {
    CHECK(TK(AddListBoxItem)(13, kRows[i], PBTK_LIST_END) == (int32_t)i);
  }
  CHECK(HoldsText(TK(GetListBoxText)(13, 1), "two"));
  CHECK(HoldsText(TK(GetListBoxText)(13, 2), " "));
  CHECK(HoldsText(TK(GetListBoxText)(13, 7), ""));
  CHECK(TK(GetItemListBox)(13) == -1);
  CHECK(TK(SetItemListBox)(13, 1) == 1 && TK(GetItemListBox)(13) == 1);
  CHECK(TK(DeleteListBoxItem)(13, 0) == 2);
  CHECK(HoldsText(TK(GetListBoxText)(13, 0), "two"));

  font = TK(LOADFONT)("Arial", 10, 0, 1, 1, 0, 0);
  CHECK(font != NULL);
  CHECK(TK(SETGADGETFONT)(PBTK_DEFAULT_FONT, font) == 0 && TK(GGF)() == font);
  TK(SETGADGETFONT)(11, font);
  CHECK((HFONT)SendMessageA(TK(GadgetID)(11), WM_GETFONT, 0, 0) == font);
  CHECK(TK(SETGADGETFONT)(PBTK_DEFAULT_FONT, PBTK_NO_FONT) == 0 && TK(GGF)() == NULL);

  bitmap = CreateBitmap(4, 3, 1, 32, NULL);
  CHECK(TK(image_WIDTH)(bitmap) == 4 && TK(image_height)(bitmap) == 3);
  CHECK(TK(image_WIDTH)((HBITMAP)font) == 0);
  CHECK(TK(image_WIDTH)((HBITMAP)TK(COPY_image)(bitmap)) == 4);
  copy = (HBITMAP)TK(Resize_image)(CreateBitmap(2, 2, 1, 32, NULL), 8, 6, IMAGE_BITMAP);
  CHECK(TK(image_WIDTH)(copy) == 8 && TK(image_height)(copy) == 6);
  CHECK(TK(SETIMAGEGADGET)(14, bitmap) == NULL);
  CHECK(TK(SETIMAGEGADGET)(11, copy) == NULL);
  CHECK(TK(Load_image)("no such picture.png", 0xFF000000u) == NULL);

  CHECK(TK(ADDIN9999)(15, TK(GadgetID)(14)) == 1 && TK(GadgetID)(15) == TK(GadgetID)(14));
  CHECK(TK(FREEGADGET)(14) == 1 && TK(GadgetID)(14) == NULL);
  CHECK(TK(FREEGADGET)(15) == 0);
  CHECK(TK(FREEGADGET)(14) == 0);
  DeleteObject(copy);
  DeleteObject(bitmap);
}

/* Takes every pending entry away: a close request discards the ones before it. */
static void Drain(HWND window) {
  SendMessageA(window, WM_CLOSE, 0, 0);
  CHECK(TK(WAITEVENT)() == PBTK_EVENT_CLOSE);
}

static int g_hookCalls;
static UINT g_callbackMessage;

static LRESULT PBTK_CALL Hook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)window;
  (void)wParam;
  (void)lParam;
  ++g_hookCalls;
  return message == WM_APP + 1 ? 77 : 0;
}

static LRESULT PBTK_CALL MessageCallback(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)window;
  (void)wParam;
  (void)lParam;
  if (message == WM_APP + 2) g_callbackMessage = message;
  return 0;
}

/* Events: each case sends a message to the window and reads the event. */
static void Events(HWND window) {
  const HWND gadget = TK(GadgetID)(11);
  const struct {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int32_t code;
    int32_t number;
    HWND eventWindow;
    int32_t mouseX, mouseY, key;
  } kCases[] = {
      {WM_COMMAND, MAKEWPARAM(11, EN_CHANGE), (LPARAM)gadget, PBTK_EVENT_GADGET, 11, gadget, 0, 0, 0},
      {WM_COMMAND, 4711, 0, PBTK_EVENT_MENU, 4711, window, 0, 0, 0},
      {WM_KEYDOWN, VK_F5, 0, PBTK_EVENT_KEY_DOWN, 0, window, 0, 0, VK_F5},
      {WM_KEYUP, 'A', 0, PBTK_EVENT_KEY_UP, 'A', window, 0, 0, VK_F5},
      {WM_TIMER, 9, 0, PBTK_EVENT_TIMER, 9, window, 0, 0, VK_F5},
      {WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(12, 34), PBTK_EVENT_MOUSE_MOVE, 0, window, 12, 34, MK_SHIFT},
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6), PBTK_EVENT_LEFT_DOWN, 0, window, 5, 6, MK_LBUTTON},
      {WM_RBUTTONUP, 0, MAKELPARAM(7, 8), PBTK_EVENT_RIGHT_UP, 0, window, 7, 8, 0},
      {WM_SIZE, 0, MAKELPARAM(300, 200), PBTK_EVENT_SIZE, 0, window, 0, 0, 0},
      {WM_PAINT, 0, 0, PBTK_EVENT_PAINT, 0, NULL, 0, 0, 0},
      {WM_CLOSE, 0, 0, PBTK_EVENT_CLOSE, 0, window, 0, 0, 0},
  };
  size_t i;
  MSG message;
  Drain(window);
  for (i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
    SendMessageA(window, kCases[i].message, kCases[i].wParam, kCases[i].lParam);
    CHECK(TK(WAITEVENT)() == kCases[i].code);
    CHECK(TK(EVENTNUMBER)() == kCases[i].number);
    CHECK(TK(EVENTHWND)() == (int32_t)(INT_PTR)kCases[i].eventWindow);
    CHECK(TK(MOUSEX)() == kCases[i].mouseX && TK(MOUSEY)() == kCases[i].mouseY);
    CHECK(TK(EVENTKEY)() == kCases[i].key);
    CHECK(TK(EVENTWPARAM)() == (int32_t)kCases[i].wParam && TK(EVENTLPARAM)() == (int32_t)kCases[i].lParam);
  }
  CHECK(TK(SIZEX)() == 300 && TK(SIZEY)() == 200);
  CHECK(TK(EVENTNUMBERTOOLBAR)() == 11);

  /* The hook sees every message first; a non-zero answer ends the procedure. */
  CHECK(TK(SETWINDOWCALLBACK)(Hook, PBTK_SLOT_HOOK) == 1);
  CHECK(TK(FBGUIWINPROC)(window, WM_APP + 1, 0, 0) == 77);
  CHECK(g_hookCalls > 0);
  CHECK(TK(FREECALLBACK)(PBTK_SLOT_HOOK) == 1);
  g_hookCalls = 0;
  CHECK(TK(FBGUIWINPROC)(window, WM_APP + 1, 0, 0) == 0 && g_hookCalls == 0);

  /* The message callback sees what WAITEVENT fetches from the queue. */
  CHECK(TK(SETWINDOWCALLBACK)(MessageCallback, PBTK_SLOT_MESSAGE) == 1);
  PostMessageA(window, WM_APP + 2, 0, 0);
  PostMessageA(window, WM_KEYDOWN, VK_F6, 0);
  CHECK(TK(WAITEVENT)() == PBTK_EVENT_KEY_DOWN && TK(EVENTKEY)() == VK_F6);
  CHECK(g_callbackMessage == WM_APP + 2);
  CHECK(TK(FREECALLBACK)(PBTK_SLOT_MESSAGE) == 1);
  CHECK(TK(SETWINDOWCALLBACK)(Hook, 7) == 1 && TK(FREECALLBACK)(7) == 1);
  CHECK(TK(SETPAGESTEPSCROLLBAR)(25) == 25);
  CHECK(TK(SETPAGESTEPSCROLLBAR)(10) == 10);
  /* With the queue empty, WINDOWEVENT returns at once. */
  while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  CHECK(TK(WINDOWEVENT)() == PBTK_EVENT_NONE);
  Drain(window);
}

/* A status bar with two fields; indexes outside 0 to 250 change nothing. */
static void StatusBar(HWND window) {
  static const struct {
    int32_t index;
    int32_t edge;
    const char *text;
    LRESULT result;
  } kFields[] = {
      {0, 120, "one", TRUE},
      {1, -1, "two", TRUE},
      {-1, 50, "bad", 0},
      {251, 50, "bad", 0},
  };
  int edges[4] = {0, 0, 0, 0};
  char text[16];
  size_t i;
  HWND bar;
  CHECK(TK(UseGadgetList)(window) == 1);
  bar = TK(STATUSBARGADGET)(40, "ready", 0, 0);
  CHECK(bar != NULL && GetParent(bar) == window && TK(GadgetID)(40) == bar);
  CHECK(TK(GetGadgetColor)(40, PBTK_COLOUR_BACKGROUND_OF_NUMBER) == 0xF0F0F0);
  for (i = 0; i < sizeof kFields / sizeof kFields[0]; ++i) {
    CHECK(TK(SETSTATUSBARFIELD)(40, kFields[i].index, kFields[i].edge, kFields[i].text) == kFields[i].result);
  }
  CHECK(SendMessageA(bar, SB_GETPARTS, 4, (LPARAM)edges) == 2 && edges[0] == 120 && edges[1] == -1);
  SendMessageA(bar, SB_GETTEXTA, 1, (LPARAM)text);
  CHECK(strcmp(text, "two") == 0);
  TK(TOOLTIPSTATUSBAR)(40, 0, "tip");
  CHECK(TK(SETSTATUSBARFIELD)(999, 0, 10, "x") == 0);
}

/* Size limits on WM_GETMINMAXINFO, and toolbar tooltip texts. */
static void BoundsAndTooltips(HWND window) {
  static const struct {
    int32_t flag;
    LONG minWidth;
  } kFlags[] = {{1, 100}, {0, 1}, {2, 1}};
  MINMAXINFO record;
  NMTTDISPINFOA request;
  size_t i;
  CHECK(TK(WINDOWBOUNDS)(window, 100, 80, 400, 300) == 1);
  CHECK(TK(WINDOWBOUNDS)(window, 5, 5, 5, 5) == 1);
  for (i = 0; i < sizeof kFlags / sizeof kFlags[0]; ++i) {
    CHECK(TK(GETBOUNDSFLAG)(kFlags[i].flag) == 1);
    memset(&record, 0, sizeof record);
    record.ptMinTrackSize.x = 1;
    SendMessageA(window, WM_GETMINMAXINFO, 0, (LPARAM)&record);
    CHECK(record.ptMinTrackSize.x == kFlags[i].minWidth);
  }
  memset(&record, 0, sizeof record);
  CHECK(TK(WINDOWADDRESSBOUNDS)(window, &record) == 1);
  CHECK(record.ptMinTrackSize.x == 100 && record.ptMinTrackSize.y == 80);
  CHECK(record.ptMaxTrackSize.x == 400 && record.ptMaxTrackSize.y == 300);
  memset(&record, 0, sizeof record);
  CHECK(TK(WINDOWADDRESSBOUNDS)(GetDesktopWindow(), &record) == 1 && record.ptMaxTrackSize.x == 0);
  CHECK(TK(WINDOWADDRESSBOUNDS)(window, NULL) == 1);

  CHECK(TK(TOOLBARTOOLTIP)(5, "save the book") == 1);
  CHECK(TK(TOOLBARTOOLTIP)(5, "second") == 1);
  CHECK(HoldsText(TK(GET_GTOOL)(5), "save the book"));
  CHECK(HoldsText(TK(GET_GTOOL)(6), ""));
  memset(&request, 0, sizeof request);
  request.hdr.idFrom = 5;
  request.hdr.code = TTN_GETDISPINFOA;
  SendMessageA(window, WM_NOTIFY, 5, (LPARAM)&request);
  CHECK(strcmp(request.szText, "save the book") == 0);
  Drain(window);
}

/* List-view clicks and tree-view selections sent to the window. */
static void Notifications(HWND window) {
  const HWND listView = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 100, 100, window,
                                        (HMENU)(INT_PTR)30, NULL, NULL);
  NMITEMACTIVATE click;
  NMLISTVIEW column;
  NMTREEVIEWA selection;
  CHECK(listView != NULL && TK(ADDIN9999)(30, listView) == 1);
  CHECK(TK(GADGETCLASS)(listView) == PBTK_CLASS_LIST_VIEW);

  memset(&click, 0, sizeof click);
  click.hdr.hwndFrom = listView;
  click.hdr.idFrom = 30;
  click.hdr.code = (UINT)NM_CLICK;
  click.iItem = 2;
  click.iSubItem = 1;
  click.uKeyFlags = LVKF_SHIFT;
  SendMessageA(window, WM_NOTIFY, 30, (LPARAM)&click);
  CHECK(TK(EVENTNUMBERLISTVIEW)() == 30 && TK(EVENTNUMBERLISTVIEW)() == 0);
  CHECK(TK(GETITEMLISTVIEW)() == 2 && TK(GETSUBITEMLISTVIEW)() == 1);
  CHECK(TK(FLAGKEYLISTVIEW)() == LVKF_SHIFT);

  memset(&column, 0, sizeof column);
  column.hdr.hwndFrom = listView;
  column.hdr.idFrom = 30;
  column.hdr.code = (UINT)LVN_COLUMNCLICK;
  column.iItem = -1;
  column.iSubItem = 3;
  SendMessageA(window, WM_NOTIFY, 30, (LPARAM)&column);
  CHECK(TK(GETCOLUMNLISTVIEW)() == 3 && TK(GETCOLUMNLISTVIEW)() == -1);

  memset(&selection, 0, sizeof selection);
  selection.hdr.idFrom = 31;
  selection.hdr.code = (UINT)TVN_SELCHANGEDA;
  selection.itemNew.hItem = (HTREEITEM)(INT_PTR)0x1234;
  SendMessageA(window, WM_NOTIFY, 31, (LPARAM)&selection);
  CHECK(TK(GETITEMTREEVIEW)() == 0x1234);
  CHECK(TK(EVENTNUMBERTREEVIEW)() == 31 && TK(EVENTNUMBERTREEVIEW)() == 0);

  /* The newest entry is the tree view's notification, which makes no event. */
  CHECK(TK(WAITEVENT)() == PBTK_EVENT_NONE && TK(EVENTNUMBERTOOLBAR)() == -1);
  Drain(window);
}

void ExerciseToolkit(void) {
  HWND window;
  Lists();
  Codec();
  LineFiles();
  window = Windows();
  Gadgets(window);
  Events(window);
  StatusBar(window);
  BoundsAndTooltips(window);
  Notifications(window);
  CHECK(TK(Close_Window)(window) != 0 && !IsWindow(window));
  PollingNeverWaits();
  NothingGrows();
  FailureValues();
  ListContracts();
  DesktopOperations();
  DeveloperContracts();
}

HWND OpenGroupWindow(const char *title, int shown) {
  const HWND window = TK(OpenWindow)(title, 20, 20, 240, 160, WS_POPUP, 0);
  CHECK(window != NULL);
  if (shown == 1) ShowWindow(window, SW_SHOWNOACTIVATE);
  return window;
}
