/* Notes viewer: an example application of the Password Book toolkit.
 *
 * It reads a text file of UTF-8 lines into a toolkit list and shows them in
 * a list box that a field narrows as you type; Enter in the field adds what
 * you typed as a new line, the Delete key in the list removes the selected
 * one, and the file is written again after each change.  Tab and Shift+Tab
 * move between the field and the list, each has a tooltip, the selected
 * line is shown through the Base64 codec, and a status bar counts the
 * lines.  Plain C89 against password_book_toolkit.h and
 * PasswordBookToolkit.dll, and not a line of Win32 beyond what the header
 * offers but for a few constants.
 *
 * Build it with MinGW-w64 in the release folder, which holds the DLL, its
 * import library and include/:
 *   i686-w64-mingw32-gcc -std=c89 -mwindows -Iinclude examples/notes_viewer.c \
 *       -L. -lPasswordBookToolkit -o notes_viewer.exe
 * With -static, which finds .a files only, name the import library's file:
 * -l:libPasswordBookToolkit.dll.a instead of -lPasswordBookToolkit.
 *
 * Run it as  notes_viewer [--test] [file]  (the file defaults to notes.txt
 * and is made with a few sample lines when it is missing).  With --test the
 * viewer writes the sample lines afresh, then drives itself through its own
 * event loop as a user would: it types a filter, picks a line, adds and
 * deletes one with the keys, tabs to the list, checks what the window shows
 * and closes itself; it ends with status 0 when everything looked as
 * expected and 1 when not.
 */
#include <stdio.h>
#include <string.h>

#include "password_book_toolkit.h"

/* Gadget numbers: chosen by the application (0 to 65535), they name its gadgets. */
#define FILTER_LABEL 1
#define FILTER 2
#define LINES 3
#define CODED 4
#define STATUS 5

/* The status bar's fields. */
#define FIELD_COUNT 0
#define FIELD_CODEC 1

#define TEST_TIMER 1

/* UTF-8, as the file holds it: the fields and the list keep any letter. */
static const char *const kSample[] = {
    "Password Book toolkit example",
    "Lines come from this file, read with READ_FILE and READ_STRING.",
    "Type in the field to narrow the list; Enter adds what you typed.",
    "Caf\xc3\xa9 in \xc5\x81\xc3\xb3\x64\xc5\xba, tea in \xe6\x9d\xb1\xe4\xba\xac",
    "The toolkit is a DLL with a C header.",
};
#define SAMPLE_LINES ((int32_t)(sizeof kSample / sizeof kSample[0]))

static TkList *g_lines;
static const char *g_path = "notes.txt";

/* Writes every line, one WRITE_STRINGN each (text, then CR LF). */
static void WriteLines(void) {
  TkElement *element;
  const HANDLE file = CREATE_FILE(g_path, FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE) return;
  for (element = FIRSTELEMENT(g_lines); element != NULL; element = NEXTELEMENT(g_lines)) {
    TkString line = GETLIST_S(g_lines);
    WRITE_STRINGN(file, line);
    FREESTRING(line);
  }
  CLOSE_FILE(file);
}

/* Every line of the file in the list, the sample when it cannot be read. */
static void ReadLines(int fresh) {
  HANDLE file = fresh ? INVALID_HANDLE_VALUE : READ_FILE(g_path, FILE_ATTRIBUTE_NORMAL);
  int32_t i;
  if (file == INVALID_HANDLE_VALUE) {
    for (i = 0; i < SAMPLE_LINES; ++i) ADDELEMENT_S(g_lines, kSample[i]);
    WriteLines();
    return;
  }
  while (!E_O_F(file)) {
    /* Each string the toolkit returns is ours to free. */
    TkString line = READ_STRING(file);
    ADDELEMENT_S(g_lines, line);
    FREESTRING(line);
  }
  CLOSE_FILE(file);
}

/* Fills the list box with the lines that contain the field's text and says
 * how many there are. */
static void ShowLines(void) {
  char count[64];
  int32_t shown = 0;
  int32_t total;
  TkElement *element;
  TkString filter = GetGadgetTextUTF8(FILTER, 1);
  /* Each deletion gives the number of rows left (LB_ERR once none is). */
  while (DeleteListBoxItem(LINES, 0) > 0) continue;
  /* SIZELIST makes the first element current: asked before the walk. */
  total = SIZELIST(g_lines);
  for (element = FIRSTELEMENT(g_lines); element != NULL; element = NEXTELEMENT(g_lines)) {
    TkString line = GETLIST_S(g_lines);
    if (strstr(line, filter) != NULL) {
      AddListBoxItemUTF8(LINES, line, PBTK_LIST_END);
      ++shown;
    }
    FREESTRING(line);
  }
  FREESTRING(filter);
  sprintf(count, "%ld of %ld lines", (long)shown, (long)total);
  SETSTATUSBARFIELD(STATUS, FIELD_COUNT, SCALESIZE(NULL, 180), count);
}

/* Shows the selected line as Base64, and whether decoding gives it back. */
static void ShowSelected(void) {
  TkString text;
  TkString coded;
  TkString decoded;
  const int32_t row = GetItemListBox(LINES);
  if (row < 0) {
    SetGadgetText(CODED, "");
    SETSTATUSBARFIELD(STATUS, FIELD_CODEC, -1, "Select a line");
    return;
  }
  text = GetListBoxTextUTF8(LINES, row);
  /* The codec takes (bytes, length), so a text may hold any byte. */
  coded = ENCODE64(text, STRINGLENGTH(text));
  decoded = DECODE64(coded, STRINGLENGTH(coded));
  SetGadgetText(CODED, coded);
  if (ISBASE64(coded, STRINGLENGTH(coded)) && STRINGLENGTH(decoded) == STRINGLENGTH(text) &&
      memcmp(decoded, text, (size_t)STRINGLENGTH(text)) == 0) {
    SETSTATUSBARFIELD(STATUS, FIELD_CODEC, -1, "Base64 gives the line back");
  } else {
    SETSTATUSBARFIELD(STATUS, FIELD_CODEC, -1, "Base64 changed the line");
  }
  FREESTRING(decoded);
  FREESTRING(coded);
  FREESTRING(text);
}

/* Enter in the field: its text becomes a new line. */
static void AddTypedLine(void) {
  TkString typed = GetGadgetTextUTF8(FILTER, 1);
  if (STRINGLENGTH(typed) > 0) {
    ADDELEMENT_S(g_lines, typed);
    WriteLines();
    SetGadgetText(FILTER, "");
  }
  FREESTRING(typed);
}

/* Delete in the list: the selected line goes (the first line that is the same). */
static void DeleteSelectedLine(void) {
  const int32_t row = GetItemListBox(LINES);
  TkString selected;
  TkElement *element;
  int32_t position = 1;
  if (row < 0) return;
  selected = GetListBoxTextUTF8(LINES, row);
  for (element = FIRSTELEMENT(g_lines); element != NULL; element = NEXTELEMENT(g_lines), ++position) {
    TkString line = GETLIST_S(g_lines);
    const int same = strcmp(line, selected) == 0;
    FREESTRING(line);
    if (same) {
      DELETEELEMENT(g_lines, position);
      break;
    }
  }
  FREESTRING(selected);
  WriteLines();
  ShowLines();
  ShowSelected();
}

/* The window and its gadgets, sized for the display's scale. */
static HWND OpenViewer(void) {
  const HWND window = OpenWindow("Notes viewer", 0, 0, SCALESIZE(NULL, 480), SCALESIZE(NULL, 360),
                                 WS_OVERLAPPEDWINDOW, 0);
#define S(length) SCALESIZE(window, length)
  /* Gadgets made from now on get this font (LOADFONT scales its points). */
  SETGADGETFONT(PBTK_DEFAULT_FONT, LOADFONT("Arial", 10, 0, 0, 0, 0, 0));
  TextGadget(FILTER_LABEL, S(10), S(12), S(50), S(20), "Filter:", 0);
  StringGadget(FILTER, S(64), S(10), S(390), S(22), "", WS_BORDER | ES_AUTOHSCROLL, 0);
  ListBoxGadget(LINES, S(10), S(42), S(444), S(170), LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 0);
  TextGadget(CODED, S(10), S(220), S(444), S(60), "", 0);
#undef S
  SetGadgetColor(CODED, RGB(255, 255, 224), RGB(0, 0, 128), PBTK_MODE_BOTH);
  STATUSBARGADGET(STATUS, "", PBTK_STATUSBAR_TOOLTIPS, 0);
  GADGETTOOLTIP(FILTER, "Type to narrow the list; Enter adds what you typed as a line");
  GADGETTOOLTIP(LINES, "Delete removes the selected line");
  /* Keys pressed in the gadgets come as events, and Tab moves between them. */
  GADGETKEYS(window, PBTK_KEYS_EVENTS | PBTK_KEYS_TAB);
  return window;
}

/* The --test script: one step per timer event, each doing what a user
 * would and checking what the window shows. */
static int g_failures;

static void Expect(int ok, int step, const char *what) {
  if (!ok) {
    ++g_failures;
    printf("notes_viewer --test, step %d: expected %s\n", step, what);
  }
}

static int CodedShows(const char *line) {
  TkString shown = GetGadgetText(CODED, 1);
  TkString coded = ENCODE64(line, (int32_t)strlen(line));
  const int same = strcmp(shown, coded) == 0;
  FREESTRING(coded);
  FREESTRING(shown);
  return same;
}

static int RowShows(int32_t row, const char *line) {
  TkString shown = GetListBoxTextUTF8(LINES, row);
  const int same = strcmp(shown, line) == 0;
  FREESTRING(shown);
  return same;
}

static int32_t Rows(void) { return (int32_t)SendMessageA(GadgetID(LINES), LB_GETCOUNT, 0, 0); }

/* A Polish pangram, in UTF-8. */
#define TYPED_LINE "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85 ja\xc5\xba\xc5\x84"

static void TestStep(HWND window, int step) {
  switch (step) {
    case 0:
      Expect(GetItemListBox(LINES) == -1, step, "no line selected at first");
      /* Setting the field's text makes it send EN_CHANGE, as typing does. */
      SetGadgetText(FILTER, "toolkit");
      break;
    case 1:
      Expect(Rows() == 2, step, "two lines with \"toolkit\"");
      /* A click on the second row selects it and notifies the window. */
      SetItemListBox(LINES, 1);
      PostMessageA(window, WM_COMMAND, MAKEWPARAM(LINES, LBN_SELCHANGE), (LPARAM)GadgetID(LINES));
      break;
    case 2:
      Expect(RowShows(1, kSample[4]), step, "the second row to be the last sample line");
      Expect(CodedShows(kSample[4]), step, "the line's Base64 below the list");
      /* A line typed with letters beyond the ANSI code page, then Enter. */
      SetGadgetTextUTF8(FILTER, TYPED_LINE);
      PostMessageA(GadgetID(FILTER), WM_KEYDOWN, VK_RETURN, 1);
      break;
    case 3:
      Expect(Rows() == SAMPLE_LINES + 1, step, "every line with the added one, the field empty again");
      Expect(RowShows(SAMPLE_LINES, TYPED_LINE), step, "the added line as it was typed");
      Expect(RowShows(3, kSample[3]), step, "the sample's UTF-8 line whole");
      /* Tab from the field to the list, whose last row is selected. */
      SetFocus(GadgetID(FILTER));
      PostMessageA(GadgetID(FILTER), WM_KEYDOWN, VK_TAB, 1);
      SetItemListBox(LINES, SAMPLE_LINES);
      break;
    case 4:
      Expect(GetFocus() == GadgetID(LINES), step, "Tab to have gone to the list");
      PostMessageA(GadgetID(LINES), WM_KEYDOWN, VK_DELETE, 1);
      break;
    case 5:
      Expect(Rows() == SAMPLE_LINES, step, "the added line deleted again");
      Expect(SIZELIST(g_lines) == SAMPLE_LINES, step, "the file's lines to be the sample's");
      /* The close button sends WM_CLOSE; the event loop ends on it. */
      PostMessageA(window, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

int main(int argc, char **argv) {
  int testing = 0;
  int step = 0;
  int i;
  HWND window;
  for (i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--test") == 0) {
      testing = 1;
    } else {
      g_path = argv[i];
    }
  }
  g_lines = NEWLIST();
  if (g_lines == NULL) return 1;
  ReadLines(testing);

  window = OpenViewer();
  ShowLines();
  ShowSelected();
  CENTERWINDOW(window);
  HideWindow(window, 0);
  if (testing) SetTimer(window, TEST_TIMER, 50, NULL);

  /* The event loop: WAITEVENT gives one event code at a time; a gadget
   * event carries its notification code in EVENTNOTIFICATION. */
  for (;;) {
    const int32_t event = WAITEVENT();
    if (event == PBTK_EVENT_CLOSE) break;
    if (event == PBTK_EVENT_GADGET && EVENTNUMBER() == FILTER && EVENTNOTIFICATION() == EN_CHANGE) {
      ShowLines();
      ShowSelected();
    } else if (event == PBTK_EVENT_GADGET && EVENTNUMBER() == LINES && EVENTNOTIFICATION() == LBN_SELCHANGE) {
      ShowSelected();
    } else if (event == PBTK_EVENT_GADGET_KEY && EVENTNUMBER() == FILTER && EVENTKEY() == VK_RETURN) {
      AddTypedLine();
    } else if (event == PBTK_EVENT_GADGET_KEY && EVENTNUMBER() == LINES && EVENTKEY() == VK_DELETE) {
      DeleteSelectedLine();
    } else if (event == PBTK_EVENT_TIMER && EVENTNUMBER() == TEST_TIMER) {
      TestStep(window, step++);
    }
  }

  if (testing) KillTimer(window, TEST_TIMER);
  Close_Window(window);
  DELETELIST(g_lines);
  if (testing) {
    printf("notes_viewer --test: %s\n", g_failures == 0 && step == 6 ? "all steps as expected" : "failed");
    return g_failures == 0 && step == 6 ? 0 : 1;
  }
  return 0;
}
