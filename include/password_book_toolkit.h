/* password_book_toolkit.h - the Password Book toolkit for applications.
 *
 * A flat toolkit over Win32 for 32-bit Windows programs: top-level windows,
 * gadgets (child controls named by numbers you choose), an event loop that
 * turns window messages into event codes, typed lists, line files and a
 * Base64 codec.  PasswordBookToolkit.dll exports every operation declared
 * here (link with libPasswordBookToolkit.dll.a, or find them with
 * GetProcAddress: PBTK_FIND for one, PBTK_LOAD_TABLE for all of them);
 * PasswordBook.exe exports the same names.
 * -lPasswordBookToolkit finds the import library except under -static,
 * which looks for .a files only: name it there as
 * -l:libPasswordBookToolkit.dll.a (or give the file itself).
 *
 * Conventions
 * - Every operation and every callback uses __stdcall (PBTK_CALL), the
 *   calling convention of the Win32 API.  The exported names carry no
 *   decoration: GetProcAddress(module, "OpenWindow").
 * - Texts going in are zero-terminated byte strings in the ANSI code page;
 *   a null text counts as empty.  The edit fields and list boxes the
 *   toolkit makes are Unicode windows, which keep every character typed or
 *   pasted into them; the ...UTF8 operations give and take their texts in
 *   UTF-8, while the ANSI ones read them in the code page, where a
 *   character it lacks becomes another (usually "?").
 * - Strings coming out are TkString values: a pointer to the first byte of
 *   a zero-terminated buffer whose 32-bit length is stored in front of it,
 *   so a string may hold zero bytes.  Such a string is never null (an empty
 *   one has length 0); STRINGLENGTH gives its length, and it is the
 *   caller's, who releases it with FREESTRING.
 * - The codec and the list texts take (bytes, length) or zero-terminated
 *   texts as each operation says below.
 * - Nothing throws, nothing retries, and failures are silent: an operation
 *   that fails gives the failure value named in its line below.  When memory
 *   runs out an operation changes nothing and gives "" for a string, 0 or
 *   null for a number or handle.
 * - Flags act only for exactly 1.  Arguments called 8-bit count only their
 *   low 8 bits.
 * - Gadget numbers are numbers you choose from PBTK_GADGET_NUMBER_MIN (0) to
 *   PBTK_GADGET_NUMBER_MAX (65535); a number names one gadget and is also
 *   its control identifier, which WM_COMMAND carries in 16 bits, so every
 *   number of that range is reported as itself.  The constructors refuse
 *   any other number (0, nothing made); ADDIN9999 registers any number.
 *   An unregistered number names window handle 0, and the Win32 call then
 *   fails quietly (the list box row operations give -1).  A gadget that
 *   cannot be made (no current gadget list, or a closed one) gives 0 and
 *   leaves nothing registered.
 * - What is checked: gadget numbers and window handles (an unknown or freed
 *   number, a handle that is not a window: the failure value); list handles
 *   (null, a list already deleted, a pointer NEWLIST never gave: refused
 *   by every list operation, see Lists); strings (FREESTRING and
 *   STRINGLENGTH ignore null, a string already freed and a pointer the
 *   toolkit never handed out).  Not checked: pointers to records you pass
 *   in (WINDOWADDRESSBOUNDS' record), buffers shorter than their length
 *   (ENCODE64, DECODE64, ISBASE64), element references used after their
 *   element is deleted, and calls from another thread.
 * - A record stored again for the same key (ColorAdd for a handle,
 *   WINDOWBOUNDS for a window, TOOLBARTOOLTIP for an id) keeps the first.
 * - The toolkit runs on one thread: call it from the thread that opens the
 *   windows.  Its state (gadget registry, colour table, event values,
 *   callbacks, default font) is shared by the whole process.
 * - Before FreeLibrary, close every window the toolkit opened (Close_Window)
 *   and release its strings and lists (FREESTRING, DELETELIST live in the
 *   DLL); the DLL then unregisters its window classes and frees its tables.
 *   Fonts, bitmaps and brushes it made stay valid and are yours.
 *
 * The header compiles as C89 and as C++.
 */
#ifndef PASSWORD_BOOK_TOOLKIT_H
#define PASSWORD_BOOK_TOOLKIT_H

#include <windows.h>

#if defined(__GNUC__) || defined(__cplusplus) || \
    (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L) || (defined(_MSC_VER) && _MSC_VER >= 1600)
#include <stdint.h>
#else
/* Compilers without <stdint.h>: the widths on 32-bit Windows. */
typedef short int16_t;
typedef int int32_t;
typedef unsigned int uint32_t;
typedef __int64 int64_t;
#endif

#define PBTK_CALL __stdcall
/* How the operations are declared; define PBTK_API before this header to
 * change it (for instance to nothing when you only use GetProcAddress). */
#ifndef PBTK_API
#define PBTK_API __declspec(dllimport)
#endif

/* The type of a pointer to an operation, for the GetProcAddress route:
 * PBTK_FN(OpenWindow) is PbtkFn_OpenWindow, declared beside OpenWindow. */
#define PBTK_FN(name) PbtkFn_##name
/* Declares an operation and its pointer type. */
#define PBTK_OPERATION(result, name, parameters) \
  typedef result(PBTK_CALL *PBTK_FN(name)) parameters; \
  PBTK_API result PBTK_CALL name parameters
/* The operation `name` of a loaded toolkit as a PBTK_FN(name); null when
 * the module does not export it.  The cast goes by way of void (*)(void),
 * which converts to any function pointer type without a warning. */
#ifdef __cplusplus
#define PBTK_FIND(module, name) \
  reinterpret_cast<PBTK_FN(name)>(reinterpret_cast<void (*)(void)>(GetProcAddress((module), #name)))
#else
#define PBTK_FIND(module, name) ((PBTK_FN(name))(void (*)(void))GetProcAddress((module), #name))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Types */

/* A length-counted string the toolkit hands out (see the conventions). */
typedef char *TkString;
/* A list handle from NEWLIST. */
typedef struct TkList TkList;
/* A reference to a list element; null stands for none. */
typedef struct TkElement TkElement;
/* The window-procedure hook and the message callback (SETWINDOWCALLBACK). */
typedef LRESULT(PBTK_CALL *TkCallback)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/* Event codes WAITEVENT and WINDOWEVENT return.  Every other recorded
 * message (WM_SETFOCUS, WM_SYSKEYDOWN, WM_HOTKEY, WM_USER, ...) reports its
 * own message number.  Mouse positions are client coordinates of EVENTHWND.
 *
 * Gadget events (PBTK_EVENT_GADGET) come from every notification a control
 * sends, and EVENTNOTIFICATION() (HIWORD(EVENTWPARAM())) tells which: an
 * edit field sends EN_UPDATE then EN_CHANGE for each change (two events per
 * keystroke) and EN_SETFOCUS / EN_KILLFOCUS as it gets and loses the focus;
 * a list box with LBS_NOTIFY sends LBN_SELCHANGE, LBN_DBLCLK, LBN_SETFOCUS
 * and LBN_KILLFOCUS; a button BN_CLICKED; a text or image gadget STN_CLICKED
 * (BN_CLICKED's 0) and STN_DBLCLK.  React to the ones you need, for example
 * EN_CHANGE to follow a field's text. */
#define PBTK_EVENT_NONE 0             /* the entry made no event */
#define PBTK_EVENT_KEY_DOWN 257       /* EVENTKEY: the virtual-key code */
#define PBTK_EVENT_KEY_UP 258         /* EVENTNUMBER: the virtual-key code */
#define PBTK_EVENT_HSCROLL 276        /* EVENTNUMBER: the request; EVENTHWND: the bar */
#define PBTK_EVENT_VSCROLL 277        /* as PBTK_EVENT_HSCROLL */
#define PBTK_EVENT_LEFT_DOWN 513      /* MOUSEX, MOUSEY, EVENTKEY: the key flags */
#define PBTK_EVENT_LEFT_UP 514
#define PBTK_EVENT_MOUSE_MOVE 515     /* also a left double click */
#define PBTK_EVENT_RIGHT_DOWN 516
#define PBTK_EVENT_RIGHT_UP 517
#define PBTK_EVENT_MIDDLE_DOWN 519
#define PBTK_EVENT_MIDDLE_UP 520
/* The mouse wheel: EVENTNUMBER the signed delta (WHEEL_DELTA, 120, per
 * notch; positive away from the user), EVENTKEY the key flags, MOUSEX and
 * MOUSEY the cursor, EVENTHWND the window. */
#define PBTK_EVENT_WHEEL 522
/* A gadget's notification; EVENTNUMBER its number, EVENTNOTIFICATION the code. */
#define PBTK_EVENT_GADGET 1025
#define PBTK_EVENT_PAINT 1026
/* A key pressed in a gadget of a window that asked (GADGETKEYS); EVENTNUMBER
 * the gadget's number, EVENTKEY the virtual-key code (VK_RETURN, ...),
 * EVENTHWND the control.  The gadget gets the key as well. */
#define PBTK_EVENT_GADGET_KEY 1027
#define PBTK_EVENT_SIZE 2050          /* SIZEX, SIZEY: the new client size */
#define PBTK_EVENT_CLOSE 2051         /* a close request; EVENTHWND: the window */
#define PBTK_EVENT_CLICK_ACTIVATE 2052
#define PBTK_EVENT_MENU 4097          /* a menu item or accelerator; EVENTNUMBER: its id */
#define PBTK_EVENT_TIMER 16385        /* EVENTNUMBER: the timer id */

/* Sent to a toolkit window: brings it to the front, then sends it the
 * message numbered by lParam with this wParam and an lParam of -1. */
#define PBTK_MESSAGE_FORWARD (WM_USER + 5)

/* GADGETKEYS' flags. */
#define PBTK_KEYS_EVENTS 1 /* keys pressed in the window's gadgets become PBTK_EVENT_GADGET_KEY events */
#define PBTK_KEYS_TAB 2    /* Tab and Shift+Tab move the focus between its gadgets (no event then) */

/* STATUSBARGADGET's style for field tooltips (commctrl.h's SBT_TOOLTIPS). */
#define PBTK_STATUSBAR_TOOLTIPS 0x0800

/* The gadget numbers the constructors take. */
#define PBTK_GADGET_NUMBER_MIN 0
#define PBTK_GADGET_NUMBER_MAX 65535

/* Class numbers GADGETCLASS returns. */
#define PBTK_CLASS_OTHER 0
#define PBTK_CLASS_LISTBOX 2
#define PBTK_CLASS_COMBOBOX 3
#define PBTK_CLASS_TAB_CONTROL 4
#define PBTK_CLASS_SCROLLBAR 5
#define PBTK_CLASS_LIST_VIEW 6
#define PBTK_CLASS_TRACKBAR 7
#define PBTK_CLASS_PROGRESS_BAR 8
#define PBTK_CLASS_DATE_TIME_PICKER 9
#define PBTK_CLASS_MONTH_CALENDAR 10
#define PBTK_CLASS_COMBO_LIST 13
#define PBTK_CLASS_UP_DOWN 14
#define PBTK_CLASS_TOOLBAR 15
#define PBTK_CLASS_STATIC 16

/* Callback slots of SETWINDOWCALLBACK and FREECALLBACK. */
#define PBTK_SLOT_HOOK 0    /* first for every message of every toolkit window; non-zero ends it */
#define PBTK_SLOT_MESSAGE 1 /* every message WAITEVENT fetches, after dispatching */

/* GetGadgetColor's types and the modes of SetGadgetColor and DSGC. */
#define PBTK_COLOUR_BACKGROUND_OF_NUMBER 1
#define PBTK_COLOUR_TEXT_OF_NUMBER 2
#define PBTK_COLOUR_BACKGROUND_OF_HANDLE 3
#define PBTK_COLOUR_TEXT_OF_HANDLE 4
#define PBTK_MODE_BACKGROUND 1
#define PBTK_MODE_TEXT 2
#define PBTK_MODE_BOTH 3

/* Sentinels. */
#define PBTK_KEEP 999999                  /* RESIZEWINDOW: keep this coordinate or size */
#define PBTK_DEFAULT_FONT (-1)            /* SETGADGETFONT's number for the default font */
/* SETGADGETFONT(-1, PBTK_NO_FONT): no default font. */
#ifdef __cplusplus
#define PBTK_NO_FONT (reinterpret_cast<HFONT>(static_cast<INT_PTR>(-1)))
#else
#define PBTK_NO_FONT ((HFONT)(INT_PTR)-1)
#endif
#define PBTK_LIST_END (-1)                /* list box row: none, or the end */
#define PBTK_TEXT_LARGEST 0               /* GetGadgetText: up to 99999 characters */

/* Strings */

/* Length in bytes of a toolkit string; 0 for null and for anything the toolkit did not hand out or was freed. */
PBTK_OPERATION(int32_t, STRINGLENGTH, (const char *text));
/* Releases a toolkit string; null, a string already freed and memory the toolkit did not hand out are ignored. */
PBTK_OPERATION(void, FREESTRING, (char *text));

/* Gadget registry, colours and fonts */

/* Frees an earlier gadget of the number, registers the handle under it; 1, or 0 without memory. */
PBTK_OPERATION(int32_t, ADDIN9999, (int32_t number, HWND handle));
/* The handle registered under the number; 0 when it has none. */
PBTK_OPERATION(HWND, GadgetID, (int32_t number));
/* The gadget number the handle is registered under; 0 when none. */
PBTK_OPERATION(int32_t, ID_In_Number, (HWND handle));
/* Destroys the gadget and drops its colours and registration; 1 when destroyed, else 0.  Only a window that
 * still names the gadget goes: one whose control id is the number, or a status bar the toolkit made. */
PBTK_OPERATION(int32_t, FREEGADGET, (int32_t number));
/* Makes the window the one new gadgets go into; 1 (also for a handle that is not a window: gadgets then fail). */
PBTK_OPERATION(int32_t, UseGadgetList, (HWND window));
/* The window new gadgets go into; 0 until a window is opened or chosen.  Close_Window leaves it naming the
 * closed window, so gadgets made then fail (0) until OpenWindow or UseGadgetList names another. */
PBTK_OPERATION(HWND, GETGURRENTAL, (void));
/* Stores colours (0x00BBGGRR) for a control that has none (a stored record stays); 1, or 0 without memory. */
PBTK_OPERATION(int32_t, ColorAdd, (HWND handle, COLORREF background, COLORREF text));
/* A colour of a gadget (type 1, 2: by number; 3, 4: by handle, 8-bit); CLR_INVALID when it has none, for no such
 * gadget and for another type. */
PBTK_OPERATION(COLORREF, GetGadgetColor, (INT_PTR key, int32_t type));
/* Applies and stores a gadget's colours by mode (8-bit, PBTK_MODE_...); 1. */
PBTK_OPERATION(int32_t, SetGadgetColor, (int32_t number, COLORREF background, COLORREF text, int32_t mode));
/* Sends colours to a control by its class's messages; 1, 2 (scroll bar), 3 (combo box), else 0. */
PBTK_OPERATION(int32_t, DSGC, (HWND handle, COLORREF background, COLORREF text, int32_t mode));
/* Sets the error flag (non-zero: the next colour request gets no colours); 1. */
PBTK_OPERATION(int32_t, ERR_, (int32_t flag));
/* Sets the colours of every combo box's drop-down list; 1. */
PBTK_OPERATION(int32_t, COOLOOR, (COLORREF background, COLORREF text));
/* The class number (PBTK_CLASS_...) of a window; 0 for any other class or no window. */
PBTK_OPERATION(int32_t, GADGETCLASS, (HWND handle));
/* A font of the points on the display (bold only for exactly 1, angle in degrees); 0 on failure. */
PBTK_OPERATION(HFONT, LOADFONT, (const char *face, int32_t points, int32_t angle, int32_t bold, int32_t italic,
    int32_t underline, int32_t strikeOut));
/* Number -1 sets the default gadget font and gives 0; else WM_SETFONT's result. */
PBTK_OPERATION(LRESULT, SETGADGETFONT, (int32_t number, HFONT font));
/* The default gadget font; 0 when none. */
PBTK_OPERATION(HFONT, GGF, (void));

/* Windows */

/* Opens a top-level window with a class of its own, the current gadget list from then on; 0 on failure.
 * A class the system refuses to register ends the process with status 1 after a message box. */
PBTK_OPERATION(HWND, OpenWindow, (const char *title, int32_t x, int32_t y, int32_t width, int32_t height,
    uint32_t style, uint32_t exStyle));
/* Centres the window on the screen; 1, or 0 for a handle that is not a window. */
PBTK_OPERATION(int32_t, CENTERWINDOW, (HWND window));
/* Moves and sizes the window (PBTK_KEEP keeps a value); 0 on failure. */
PBTK_OPERATION(BOOL, RESIZEWINDOW, (HWND window, int32_t x, int32_t y, int32_t width, int32_t height));
/* Left edge of the window on the screen; 0 for no window. */
PBTK_OPERATION(int32_t, WINDOWX, (HWND window));
/* A toolkit window's plain background colour; the brush it had, 0 for any other window. */
PBTK_OPERATION(HBRUSH, WindowColor, (HWND window, COLORREF colour));
/* A bitmap painted as a toolkit window's background, kept valid by the caller while shown (mode 1: a stretched
 * copy, bitmap deleted); the class's new brush (the stock hollow brush), 0 on failure. */
PBTK_OPERATION(HBRUSH, WINDOWBACKGROUNDIMAGE, (HWND window, HBITMAP image, int32_t mode));
/* Flag 1 makes the window topmost, else not, and activates it; 0 on failure. */
PBTK_OPERATION(BOOL, SETWINDOWTOP, (HWND window, int32_t flag));
/* Flag (8-bit) 1 disables the window, else enables it; non-zero when it was disabled. */
PBTK_OPERATION(BOOL, DisableWindow, (HWND window, int32_t flag));
/* Flag (8-bit) 1 hides the window, else shows it; non-zero when it was visible. */
PBTK_OPERATION(BOOL, HideWindow, (HWND window, int32_t flag));
/* Destroys the window and releases its class and background (its gadgets stay registered); 0 on failure. */
PBTK_OPERATION(BOOL, Close_Window, (HWND window));

/* Gadgets */

/* An edit field (a Unicode window), white on black, default font; its handle, 0 when it cannot be made. */
PBTK_OPERATION(HWND, StringGadget, (int32_t number, int32_t x, int32_t y, int32_t width, int32_t height,
    const char *text, uint32_t style, uint32_t exStyle));
/* A static text that reports clicks, 0xF0F0F0 on black; its handle, 0 when it cannot be made. */
PBTK_OPERATION(HWND, TextGadget, (int32_t number, int32_t x, int32_t y, int32_t width, int32_t height,
    const char *text, uint32_t style));
/* A static bitmap that reports clicks (border not 0: sunken edge); its handle, 0 on failure. */
PBTK_OPERATION(HWND, ImageGadget, (int32_t number, int32_t x, int32_t y, int32_t width, int32_t height,
    HBITMAP image, int32_t border));
/* A list box (a Unicode window) in the system's colours, default font; its handle, 0 when it cannot be made.
 * The row operations below give -1 (LB_ERR) and "" for a number that names no list box (an edit field too). */
PBTK_OPERATION(HWND, ListBoxGadget, (int32_t number, int32_t x, int32_t y, int32_t width, int32_t height,
    uint32_t style, uint32_t exStyle));
/* Sets the gadget's text; 0 on failure. */
PBTK_OPERATION(BOOL, SetGadgetText, (int32_t number, const char *text));
/* The gadget's text, cut by size class (8-bit 1..7: 1023..65999 characters, else 99999); "" on failure. */
PBTK_OPERATION(TkString, GetGadgetText, (int32_t number, int32_t sizeClass));
/* Sets the gadget's text from UTF-8; 0 on failure and when the text is not UTF-8 (the gadget unchanged). */
PBTK_OPERATION(BOOL, SetGadgetTextUTF8, (int32_t number, const char *text));
/* The gadget's text in UTF-8, cut as GetGadgetText cuts (counting UTF-16 characters); "" on failure. */
PBTK_OPERATION(TkString, GetGadgetTextUTF8, (int32_t number, int32_t sizeClass));
/* Shows the text as the gadget's tooltip (null or "" removes it); 1, or 0 when the number names no gadget. */
PBTK_OPERATION(int32_t, GADGETTOOLTIP, (int32_t number, const char *text));
/* Gives a button or static gadget a new bitmap; the one it had (not deleted), 0 for other classes. */
PBTK_OPERATION(HBITMAP, SETIMAGEGADGET, (int32_t number, HBITMAP image));
/* The selected row of a list box; -1 when none or no such gadget. */
PBTK_OPERATION(int32_t, GetItemListBox, (int32_t number));
/* Selects a row (-1 clears the selection); the row, or -1 on failure and when clearing. */
PBTK_OPERATION(int32_t, SetItemListBox, (int32_t number, int32_t index));
/* The text of a row; "" when there is no such row. */
PBTK_OPERATION(TkString, GetListBoxText, (int32_t number, int32_t index));
/* Inserts a row (" " for an empty text) at index (-1: the end); its row, or LB_ERR / LB_ERRSPACE. */
PBTK_OPERATION(int32_t, AddListBoxItem, (int32_t number, const char *text, int32_t index));
/* Deletes a row; the number of rows left, or LB_ERR. */
PBTK_OPERATION(int32_t, DeleteListBoxItem, (int32_t number, int32_t index));
/* The text of a row in UTF-8; "" when there is no such row. */
PBTK_OPERATION(TkString, GetListBoxTextUTF8, (int32_t number, int32_t index));
/* AddListBoxItem for a UTF-8 text; also LB_ERR when the text is not UTF-8. */
PBTK_OPERATION(int32_t, AddListBoxItemUTF8, (int32_t number, const char *text, int32_t index));
/* 1 when the cursor is within the window rectangle, edges included; else 0. */
PBTK_OPERATION(int32_t, ISMOUSEOVER, (HWND window));
/* Puts the text on the clipboard as CF_TEXT; the clipboard's block, 0 on failure. */
PBTK_OPERATION(HANDLE, SETCLIPBOARDTEXT, (const char *text));

/* Images */

/* A bitmap of a PNG or BMP file, transparency filled with ARGB; 0 on failure (after "FAIL" on stdout). */
PBTK_OPERATION(HBITMAP, Load_image, (const char *path, uint32_t argbBackground));
/* Width in pixels of a bitmap; 0 for anything else. */
PBTK_OPERATION(int32_t, image_WIDTH, (HBITMAP image));
/* Height in pixels of a bitmap; 0 for anything else. */
PBTK_OPERATION(int32_t, image_height, (HBITMAP image));
/* A copy stretched to the size (type IMAGE_BITMAP, ...), the original deleted; 0 on failure. */
PBTK_OPERATION(HANDLE, Resize_image, (HANDLE image, int32_t width, int32_t height, uint32_t type));
/* The image itself when a copy would be the same, else a copy; 0 on failure. */
PBTK_OPERATION(HANDLE, COPY_image, (HANDLE image));

/* Status bars */

/* A status bar along the bottom of the current gadget list's window (style PBTK_STATUSBAR_TOOLTIPS lets its
 * fields show tooltips); its handle, 0 on failure. */
PBTK_OPERATION(HWND, STATUSBARGADGET, (int32_t number, const char *text, uint32_t style, uint32_t exStyle));
/* Sets field index's (0..250) right edge (-1: to the border) and text; SB_SETPARTS's result, 0 on failure. */
PBTK_OPERATION(LRESULT, SETSTATUSBARFIELD, (int32_t number, int32_t index, int32_t edge, const char *text));
/* Sets the tooltip text of a field, shown only by a status bar made with style PBTK_STATUSBAR_TOOLTIPS and only
 * while the field's text does not fit in it; no result. */
PBTK_OPERATION(void, TOOLTIPSTATUSBAR, (int32_t number, int32_t index, const char *text));

/* Events */

/* The window procedure of every toolkit window; WM_CLOSE gives 0 and never destroys the window. */
PBTK_OPERATION(LRESULT, FBGUIWINPROC, (HWND window, UINT message, WPARAM wParam, LPARAM lParam));
/* Pumps messages until one is recorded, then gives its event code (PBTK_EVENT_...); 0: no event, also at once
 * when no toolkit window is open (or the last one closes while it waits), as no event can come then. */
PBTK_OPERATION(int32_t, WAITEVENT, (void));
/* Never waits: 0 at once when the message queue is empty; else handles the waiting messages as WAITEVENT does
 * until one is recorded and gives its code, or 0 when they are all handled with nothing recorded. */
PBTK_OPERATION(int32_t, WINDOWEVENT, (void));
/* Stores a callback in slot 0 or 1 (PBTK_SLOT_...) and activates it; 1. */
PBTK_OPERATION(int32_t, SETWINDOWCALLBACK, (TkCallback function, int32_t slot));
/* Deactivates slot 0 or 1; 1. */
PBTK_OPERATION(int32_t, FREECALLBACK, (int32_t slot));
/* What the window's gadgets do with keys: PBTK_KEYS_EVENTS, PBTK_KEYS_TAB, both, or 0 (at start: the gadgets get
 * their keys, Tab does nothing); 1, or 0 for a window the toolkit did not open. */
PBTK_OPERATION(int32_t, GADGETKEYS, (HWND window, int32_t flags));
/* Sets how far a page request moves a scroll box (10 at start); the step. */
PBTK_OPERATION(int32_t, SETPAGESTEPSCROLLBAR, (int32_t step));
/* Gadget number (or key, timer, scroll request) of the last event; 0 when none. */
PBTK_OPERATION(int32_t, EVENTNUMBER, (void));
/* Control identifier of the last command from a control; -1 after a notification. */
PBTK_OPERATION(int32_t, EVENTNUMBERTOOLBAR, (void));
/* Cursor x of the last mouse event; 0 when none. */
PBTK_OPERATION(int32_t, MOUSEX, (void));
/* Cursor y of the last mouse event; 0 when none. */
PBTK_OPERATION(int32_t, MOUSEY, (void));
/* Client width from the last WM_SIZE of a toolkit window; 0 before one. */
PBTK_OPERATION(int32_t, SIZEX, (void));
/* Client height from the last WM_SIZE of a toolkit window; 0 before one. */
PBTK_OPERATION(int32_t, SIZEY, (void));
/* Window or control of the last event, as a number; 0 when none. */
PBTK_OPERATION(int32_t, EVENTHWND, (void));
/* Virtual-key code of the last key press, or the key flags of the last mouse event. */
PBTK_OPERATION(int32_t, EVENTKEY, (void));
/* wParam of the last event's message. */
PBTK_OPERATION(int32_t, EVENTWPARAM, (void));
/* lParam of the last event's message. */
PBTK_OPERATION(int32_t, EVENTLPARAM, (void));
/* Notification code of the last gadget event (EN_CHANGE, LBN_SELCHANGE, BN_CLICKED, ...); 0 for other events. */
PBTK_OPERATION(int32_t, EVENTNOTIFICATION, (void));

/* Window bounds and toolbar tooltips */

/* Stores size limits for the window (its first ones stay) and switches bounds on; 1, or 0 without memory. */
PBTK_OPERATION(int32_t, WINDOWBOUNDS, (HWND window, int32_t minWidth, int32_t minHeight, int32_t maxWidth,
    int32_t maxHeight));
/* Writes the window's first limits into the record (nothing when it has none or record is null); 1. */
PBTK_OPERATION(int32_t, WINDOWADDRESSBOUNDS, (HWND window, MINMAXINFO *record));
/* Sets the bounds flag (1: limits apply); 1. */
PBTK_OPERATION(int32_t, GETBOUNDSFLAG, (int32_t flag));
/* Stores a tooltip text for a toolbar button id (its first one stays); 1, or 0 without memory. */
PBTK_OPERATION(int32_t, TOOLBARTOOLTIP, (int32_t id, const char *text));
/* The tooltip text stored first for the id; "" when none. */
PBTK_OPERATION(TkString, GET_GTOOL, (int32_t id));

/* Notifications of list views and tree views */

/* Control id of the last list-view click; reading it resets it to 0. */
PBTK_OPERATION(int32_t, EVENTNUMBERLISTVIEW, (void));
/* Item of the last list-view click or column click. */
PBTK_OPERATION(int32_t, GETITEMLISTVIEW, (void));
/* Sub-item of the last list-view click or column click. */
PBTK_OPERATION(int32_t, GETSUBITEMLISTVIEW, (void));
/* Column of the last column click, -1 for none; reading it resets it to -1. */
PBTK_OPERATION(int32_t, GETCOLUMNLISTVIEW, (void));
/* Modifier keys held at the last list-view click (LVKF_ALT 1, LVKF_CONTROL 2, LVKF_SHIFT 4). */
PBTK_OPERATION(int32_t, FLAGKEYLISTVIEW, (void));
/* Item handle the last tree-view selection selected, as a number. */
PBTK_OPERATION(int32_t, GETITEMTREEVIEW, (void));
/* Control id of the last tree view whose selection changed; reading it resets it to 0. */
PBTK_OPERATION(int32_t, EVENTNUMBERTREEVIEW, (void));

/* Lists
 * Every element has a 1-based position and holds one value of each type:
 * _S a text (kept up to its first zero byte), _SH 16-bit, _B 8-bit (passed
 * as a whole int32_t, given back sign-extended), _IN 32-bit, _L 64-bit and
 * _D double.  A list has a current element that the walking operations move.
 * A handle NEWLIST did not give, one DELETELIST took back, or null, is
 * refused by every operation: nothing changes, and the result is null, 0,
 * "" or (SIZELIST) -1.
 * Costs: a position is found by walking from the nearest of the first, the
 * current and the last element, so reading positions 1, 2, 3 ... in order
 * is linear over the whole list, but jumping about costs a walk each.
 * SIZELIST takes constant time and makes the first element current: ask
 * the size before a walk, not inside one:
 *   n = SIZELIST(list);
 *   for (e = FIRSTELEMENT(list); e != NULL; e = NEXTELEMENT(list)) ... */

/* A new empty list; null without memory.  Release it with DELETELIST. */
PBTK_OPERATION(TkList *, NEWLIST, (void));
/* Makes the first element current and returns it; null when empty. */
PBTK_OPERATION(TkElement *, FIRSTELEMENT, (TkList *list));
/* Moves current to the next element and returns it; null past the last or with none current. */
PBTK_OPERATION(TkElement *, NEXTELEMENT, (TkList *list));
/* Moves current to the previous element and returns it; null before the first or with none current. */
PBTK_OPERATION(TkElement *, PREVELEMENT, (TkList *list));
/* Makes the last element current and returns it; null when empty. */
PBTK_OPERATION(TkElement *, LASTELEMENT, (TkList *list));
/* Makes the element at the position current and returns it; null (current unchanged) when none. */
PBTK_OPERATION(TkElement *, SELECTELEMENT, (TkList *list, int32_t position));
/* Deletes the element at the position; current becomes the one before it (after it for position 1, none once
 * empty).  An unknown position deletes nothing; current becomes the last element when the position is one past
 * the end, else none. */
PBTK_OPERATION(void, DELETEELEMENT, (TkList *list, int32_t position));
/* The number of elements (-1 for a refused handle); makes the first current. */
PBTK_OPERATION(int32_t, SIZELIST, (TkList *list));
/* Moves the element at from to position to and makes it current; unknown positions change nothing. */
PBTK_OPERATION(void, MOVEELEMENT, (TkList *list, int32_t from, int32_t to));
/* Releases every element; the list stays usable, empty. */
PBTK_OPERATION(void, CLEARLIST, (TkList *list));
/* Releases the elements and the handle; null and a handle already deleted are ignored. */
PBTK_OPERATION(void, DELETELIST, (TkList *list));

/* ADDELEMENT_: appends an element holding the value and makes it current; nothing without memory. */
PBTK_OPERATION(void, ADDELEMENT_S, (TkList *list, const char *value));
PBTK_OPERATION(void, ADDELEMENT_SH, (TkList *list, int16_t value));
PBTK_OPERATION(void, ADDELEMENT_B, (TkList *list, int32_t value));
PBTK_OPERATION(void, ADDELEMENT_IN, (TkList *list, int32_t value));
PBTK_OPERATION(void, ADDELEMENT_L, (TkList *list, int64_t value));
PBTK_OPERATION(void, ADDELEMENT_D, (TkList *list, double value));

/* ADDELEMENTHEAD_: puts an element holding the value at position 1, current unchanged (on an empty list the new
 * element becomes current); nothing without memory. */
PBTK_OPERATION(void, ADDELEMENTHEAD_S, (TkList *list, const char *value));
PBTK_OPERATION(void, ADDELEMENTHEAD_SH, (TkList *list, int16_t value));
PBTK_OPERATION(void, ADDELEMENTHEAD_B, (TkList *list, int32_t value));
PBTK_OPERATION(void, ADDELEMENTHEAD_IN, (TkList *list, int32_t value));
PBTK_OPERATION(void, ADDELEMENTHEAD_L, (TkList *list, int64_t value));
PBTK_OPERATION(void, ADDELEMENTHEAD_D, (TkList *list, double value));

/* INSERTELEMENT_: puts an element at the position (the end when none has it) and makes it current, except at
 * position 1 of a non-empty list, which is ADDELEMENTHEAD_ (current unchanged); nothing without memory. */
PBTK_OPERATION(void, INSERTELEMENT_S, (TkList *list, int32_t position, const char *value));
PBTK_OPERATION(void, INSERTELEMENT_SH, (TkList *list, int32_t position, int16_t value));
PBTK_OPERATION(void, INSERTELEMENT_B, (TkList *list, int32_t position, int32_t value));
PBTK_OPERATION(void, INSERTELEMENT_IN, (TkList *list, int32_t position, int32_t value));
PBTK_OPERATION(void, INSERTELEMENT_L, (TkList *list, int32_t position, int64_t value));
PBTK_OPERATION(void, INSERTELEMENT_D, (TkList *list, int32_t position, double value));

/* GETLIST_: the current element's value; 0 or "" when none is current. */
PBTK_OPERATION(TkString, GETLIST_S, (TkList *list));
PBTK_OPERATION(int16_t, GETLIST_SH, (TkList *list));
PBTK_OPERATION(int32_t, GETLIST_B, (TkList *list));
PBTK_OPERATION(int32_t, GETLIST_IN, (TkList *list));
PBTK_OPERATION(int64_t, GETLIST_L, (TkList *list));
PBTK_OPERATION(double, GETLIST_D, (TkList *list));

/* SETLIST_: replaces the current element's value; nothing when none is current or without memory. */
PBTK_OPERATION(void, SETLIST_S, (TkList *list, const char *value));
PBTK_OPERATION(void, SETLIST_SH, (TkList *list, int16_t value));
PBTK_OPERATION(void, SETLIST_B, (TkList *list, int32_t value));
PBTK_OPERATION(void, SETLIST_IN, (TkList *list, int32_t value));
PBTK_OPERATION(void, SETLIST_L, (TkList *list, int64_t value));
PBTK_OPERATION(void, SETLIST_D, (TkList *list, double value));

/* GETVALUEELEMENT_: the value at the position, made current; 0 or "" (current unchanged) when none has it. */
PBTK_OPERATION(TkString, GETVALUEELEMENT_S, (TkList *list, int32_t position));
PBTK_OPERATION(int16_t, GETVALUEELEMENT_SH, (TkList *list, int32_t position));
PBTK_OPERATION(int32_t, GETVALUEELEMENT_B, (TkList *list, int32_t position));
PBTK_OPERATION(int32_t, GETVALUEELEMENT_IN, (TkList *list, int32_t position));
PBTK_OPERATION(int64_t, GETVALUEELEMENT_L, (TkList *list, int32_t position));
PBTK_OPERATION(double, GETVALUEELEMENT_D, (TkList *list, int32_t position));

/* SETVALUEELEMENT_: replaces the value at the position, made current; nothing when none has it or without memory. */
PBTK_OPERATION(void, SETVALUEELEMENT_S, (TkList *list, int32_t position, const char *value));
PBTK_OPERATION(void, SETVALUEELEMENT_SH, (TkList *list, int32_t position, int16_t value));
PBTK_OPERATION(void, SETVALUEELEMENT_B, (TkList *list, int32_t position, int32_t value));
PBTK_OPERATION(void, SETVALUEELEMENT_IN, (TkList *list, int32_t position, int32_t value));
PBTK_OPERATION(void, SETVALUEELEMENT_L, (TkList *list, int32_t position, int64_t value));
PBTK_OPERATION(void, SETVALUEELEMENT_D, (TkList *list, int32_t position, double value));

/* Line files and Base64 */

/* Creates or empties a file for reading and writing; INVALID_HANDLE_VALUE on failure. */
PBTK_OPERATION(HANDLE, CREATE_FILE, (const char *path, uint32_t attributes));
/* Opens an existing file for reading; INVALID_HANDLE_VALUE on failure. */
PBTK_OPERATION(HANDLE, READ_FILE, (const char *path, uint32_t attributes));
/* Writes the text, then CR LF; 1, or 0 at the first failed write. */
PBTK_OPERATION(int32_t, WRITE_STRINGN, (HANDLE file, const char *text));
/* The next line (LF consumed, every CR dropped); "" at the end of the file or without memory. */
PBTK_OPERATION(TkString, READ_STRING, (HANDLE file));
/* 1 when the file position is at the end (also for an invalid handle), else 0. */
PBTK_OPERATION(int32_t, E_O_F, (HANDLE file));
/* Closes the file; 0 on failure and for INVALID_HANDLE_VALUE. */
PBTK_OPERATION(int32_t, CLOSE_FILE, (HANDLE file));
/* Base64 of length bytes (any byte); "" for null, length <= 0 or without memory. */
PBTK_OPERATION(TkString, ENCODE64, (const char *bytes, int32_t length));
/* Bytes of length Base64 characters, decoded leniently (damaged text gives wrong bytes, no sign; see ISBASE64);
 * "" for null, length <= 0 or without memory. */
PBTK_OPERATION(TkString, DECODE64, (const char *text, int32_t length));
/* 1 when the length characters are exactly what ENCODE64 writes (so DECODE64 gives the bytes back), else 0;
 * null or length <= 0 is the empty text: 1. */
PBTK_OPERATION(int32_t, ISBASE64, (const char *text, int32_t length));

/* Display scale */

/* The DPI the window is shown at (96 is 100 %; always 96 for a program not marked DPI aware); 0 for no window. */
PBTK_OPERATION(int32_t, WINDOWDPI, (HWND window));
/* A length in pixels at 96 DPI at the window's DPI (at the screen's for no window); MulDiv(length, dpi, 96). */
PBTK_OPERATION(int32_t, SCALESIZE, (HWND window, int32_t length));

/* Loading at run time
 * PBTK_OPERATIONS(X) applies the macro X to the name of every operation
 * above, in order.  PbtkTable holds a pointer to each, as a member named
 * like the operation, and PBTK_LOAD_TABLE fills one from a loaded toolkit:
 *
 *   HMODULE toolkit = LoadLibraryA("PasswordBookToolkit.dll");
 *   PbtkTable tk;
 *   int missing;
 *   PBTK_LOAD_TABLE(toolkit, &tk, missing);
 *   if (missing == 0) window = tk.OpenWindow("Notes", 0, 0, 400, 300, WS_OVERLAPPEDWINDOW, 0);
 *
 * A name the module does not export leaves its member null and counts in
 * `missing`, an int variable. */
#define PBTK_OPERATIONS(X) \
  X(STRINGLENGTH) X(FREESTRING) X(ADDIN9999) X(GadgetID) X(ID_In_Number) X(FREEGADGET) X(UseGadgetList) \
  X(GETGURRENTAL) X(ColorAdd) X(GetGadgetColor) X(SetGadgetColor) X(DSGC) X(ERR_) X(COOLOOR) X(GADGETCLASS) \
  X(LOADFONT) X(SETGADGETFONT) X(GGF) X(OpenWindow) X(CENTERWINDOW) X(RESIZEWINDOW) X(WINDOWX) X(WindowColor) \
  X(WINDOWBACKGROUNDIMAGE) X(SETWINDOWTOP) X(DisableWindow) X(HideWindow) X(Close_Window) X(StringGadget) \
  X(TextGadget) X(ImageGadget) X(ListBoxGadget) X(SetGadgetText) X(GetGadgetText) X(SetGadgetTextUTF8) \
  X(GetGadgetTextUTF8) X(GADGETTOOLTIP) X(SETIMAGEGADGET) X(GetItemListBox) X(SetItemListBox) \
  X(GetListBoxText) X(AddListBoxItem) X(DeleteListBoxItem) X(GetListBoxTextUTF8) X(AddListBoxItemUTF8) \
  X(ISMOUSEOVER) X(SETCLIPBOARDTEXT) X(Load_image) X(image_WIDTH) X(image_height) X(Resize_image) \
  X(COPY_image) X(STATUSBARGADGET) X(SETSTATUSBARFIELD) X(TOOLTIPSTATUSBAR) X(FBGUIWINPROC) X(WAITEVENT) \
  X(WINDOWEVENT) X(SETWINDOWCALLBACK) X(FREECALLBACK) X(GADGETKEYS) X(SETPAGESTEPSCROLLBAR) X(EVENTNUMBER) \
  X(EVENTNUMBERTOOLBAR) X(MOUSEX) X(MOUSEY) X(SIZEX) X(SIZEY) X(EVENTHWND) X(EVENTKEY) X(EVENTWPARAM) \
  X(EVENTLPARAM) X(EVENTNOTIFICATION) X(WINDOWBOUNDS) X(WINDOWADDRESSBOUNDS) X(GETBOUNDSFLAG) \
  X(TOOLBARTOOLTIP) X(GET_GTOOL) X(EVENTNUMBERLISTVIEW) X(GETITEMLISTVIEW) X(GETSUBITEMLISTVIEW) \
  X(GETCOLUMNLISTVIEW) X(FLAGKEYLISTVIEW) X(GETITEMTREEVIEW) X(EVENTNUMBERTREEVIEW) X(NEWLIST) \
  X(FIRSTELEMENT) X(NEXTELEMENT) X(PREVELEMENT) X(LASTELEMENT) X(SELECTELEMENT) X(DELETEELEMENT) X(SIZELIST) \
  X(MOVEELEMENT) X(CLEARLIST) X(DELETELIST) X(ADDELEMENT_S) X(ADDELEMENT_SH) X(ADDELEMENT_B) X(ADDELEMENT_IN) \
  X(ADDELEMENT_L) X(ADDELEMENT_D) X(ADDELEMENTHEAD_S) X(ADDELEMENTHEAD_SH) X(ADDELEMENTHEAD_B) \
  X(ADDELEMENTHEAD_IN) X(ADDELEMENTHEAD_L) X(ADDELEMENTHEAD_D) X(INSERTELEMENT_S) X(INSERTELEMENT_SH) \
  X(INSERTELEMENT_B) X(INSERTELEMENT_IN) X(INSERTELEMENT_L) X(INSERTELEMENT_D) X(GETLIST_S) X(GETLIST_SH) \
  X(GETLIST_B) X(GETLIST_IN) X(GETLIST_L) X(GETLIST_D) X(SETLIST_S) X(SETLIST_SH) X(SETLIST_B) X(SETLIST_IN) \
  X(SETLIST_L) X(SETLIST_D) X(GETVALUEELEMENT_S) X(GETVALUEELEMENT_SH) X(GETVALUEELEMENT_B) \
  X(GETVALUEELEMENT_IN) X(GETVALUEELEMENT_L) X(GETVALUEELEMENT_D) X(SETVALUEELEMENT_S) X(SETVALUEELEMENT_SH) \
  X(SETVALUEELEMENT_B) X(SETVALUEELEMENT_IN) X(SETVALUEELEMENT_L) X(SETVALUEELEMENT_D) X(CREATE_FILE) \
  X(READ_FILE) X(WRITE_STRINGN) X(READ_STRING) X(E_O_F) X(CLOSE_FILE) X(ENCODE64) X(DECODE64) X(ISBASE64) \
  X(WINDOWDPI) X(SCALESIZE)

#define PBTK_TABLE_MEMBER(name) PBTK_FN(name) name;
typedef struct PbtkTable {
  PBTK_OPERATIONS(PBTK_TABLE_MEMBER)
} PbtkTable;

#define PBTK_TABLE_LOAD(name) \
  pbtkTable->name = PBTK_FIND(pbtkModule, name); \
  if (!pbtkTable->name) ++*pbtkMissing;
#define PBTK_LOAD_TABLE(module, table, missing) \
  do { \
    HMODULE pbtkModule = (module); \
    PbtkTable *pbtkTable = (table); \
    int *pbtkMissing = &(missing); \
    *pbtkMissing = 0; \
    PBTK_OPERATIONS(PBTK_TABLE_LOAD) \
  } while (0)

#ifdef __cplusplus
}
#endif

#endif /* PASSWORD_BOOK_TOOLKIT_H */
