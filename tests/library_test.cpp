// Checks the public header against the toolkit: its declarations name what
// PasswordBookToolkit.dll and PasswordBook.exe export, with the same
// signatures as the toolkit's own declarations, its loading table names
// them in the same order, its constants are the toolkit's; and the DLL as a
// file: 32-bit, system imports only.  A difference of names is told name by
// name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/name_lists.h"
#include "tests/pe_image.h"
#include "toolkit/base/win.h"

#include <commctrl.h>

#include "toolkit/events/bounds.h"
#include "toolkit/events/callbacks.h"
#include "toolkit/events/event_codes.h"
#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/gadget_keys.h"
#include "toolkit/events/notifications.h"
#include "toolkit/events/toolbar_tooltips.h"
#include "toolkit/events/window_procedure.h"
#include "toolkit/files/base64.h"
#include "toolkit/files/line_file.h"
#include "toolkit/lists/list_core.h"
#include "toolkit/lists/list_reorder.h"
#include "toolkit/lists/list_typed.h"
#include "toolkit/windows/clipboard.h"
#include "toolkit/windows/colour_state.h"
#include "toolkit/windows/colour_table.h"
#include "toolkit/windows/control_class.h"
#include "toolkit/windows/display_scale.h"
#include "toolkit/windows/fonts.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadget_tooltips.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/images.h"
#include "toolkit/windows/list_box.h"
#include "toolkit/windows/pointer.h"
#include "toolkit/windows/status_bar.h"
#include "toolkit/windows/top_window.h"
#include "toolkit/windows/window_colour.h"

// Declared again as the toolkit exports them: a C function declared twice
// with another signature does not compile, so this include is the check
// that every declaration of the header matches the toolkit's own.
#define PBTK_API __declspec(dllexport)
#include "password_book_toolkit.h"

namespace {

static_assert(PBTK_EVENT_KEY_DOWN == tk::kEventKeyDown && PBTK_EVENT_KEY_UP == tk::kEventKeyUp);
static_assert(PBTK_EVENT_MOUSE_MOVE == tk::kEventMouseMove && PBTK_EVENT_WHEEL == tk::kEventWheel);
static_assert(PBTK_EVENT_GADGET == tk::kEventGadget && PBTK_EVENT_PAINT == tk::kEventPaint);
static_assert(PBTK_EVENT_SIZE == tk::kEventSize && PBTK_EVENT_CLOSE == tk::kEventClose);
static_assert(PBTK_EVENT_CLICK_ACTIVATE == tk::kEventClickActivate && PBTK_EVENT_MENU == tk::kEventMenu);
static_assert(PBTK_EVENT_TIMER == tk::kEventTimer);
static_assert(PBTK_EVENT_HSCROLL == WM_HSCROLL && PBTK_EVENT_VSCROLL == WM_VSCROLL);
static_assert(PBTK_EVENT_LEFT_DOWN == WM_LBUTTONDOWN && PBTK_EVENT_LEFT_UP == WM_LBUTTONUP);
static_assert(PBTK_EVENT_RIGHT_DOWN == WM_RBUTTONDOWN && PBTK_EVENT_RIGHT_UP == WM_RBUTTONUP && PBTK_EVENT_MIDDLE_DOWN == WM_MBUTTONDOWN);
static_assert(PBTK_EVENT_MIDDLE_UP == WM_MBUTTONUP);
static_assert(PBTK_CLASS_OTHER == tk::kClassOther && PBTK_CLASS_LISTBOX == tk::kClassListBox);
static_assert(PBTK_CLASS_COMBOBOX == tk::kClassComboBox && PBTK_CLASS_TAB_CONTROL == tk::kClassTabControl);
static_assert(PBTK_CLASS_SCROLLBAR == tk::kClassScrollBar && PBTK_CLASS_LIST_VIEW == tk::kClassListView);
static_assert(PBTK_CLASS_TRACKBAR == tk::kClassTrackbar && PBTK_CLASS_PROGRESS_BAR == tk::kClassProgressBar);
static_assert(PBTK_CLASS_DATE_TIME_PICKER == tk::kClassDateTimePicker);
static_assert(PBTK_CLASS_MONTH_CALENDAR == tk::kClassMonthCalendar);
static_assert(PBTK_CLASS_COMBO_LIST == tk::kClassComboList && PBTK_CLASS_UP_DOWN == tk::kClassUpDown);
static_assert(PBTK_CLASS_TOOLBAR == tk::kClassToolbar && PBTK_CLASS_STATIC == tk::kClassStatic);
static_assert(PBTK_SLOT_HOOK == tk::kHookSlot && PBTK_SLOT_MESSAGE == tk::kMessageCallbackSlot);
static_assert(PBTK_KEEP == tk::kKeepCoordinate && PBTK_MESSAGE_FORWARD == tk::kForwardMessage);
static_assert(PBTK_EVENT_GADGET_KEY == tk::kEventGadgetKey && PBTK_STATUSBAR_TOOLTIPS == SBT_TOOLTIPS);
static_assert(PBTK_KEYS_EVENTS == tk::kKeysAsEvents && PBTK_KEYS_TAB == tk::kKeysMoveFocus);
static_assert(PBTK_GADGET_NUMBER_MIN == 0 && PBTK_GADGET_NUMBER_MAX == tk::kLargestGadgetNumber);
static_assert(PBTK_MODE_BACKGROUND == tk::kColourModeBackground && PBTK_MODE_TEXT == tk::kColourModeText &&
              PBTK_MODE_BOTH == tk::kColourModeBoth);

// The names the build read from the header's declarations.
const char* const kBuiltExportNames[] = {
#include "toolkit_exports.inc"
};

// The operations the header declares: "PBTK_OPERATION(<result>, <name>, (".
std::vector<std::string> HeaderNames() {
  std::ifstream header(PB_HEADER_PATH);
  const std::regex declaration(R"(^PBTK_OPERATION\([^,]+, ([A-Za-z_][A-Za-z0-9_]*), \()");
  std::vector<std::string> names;
  std::smatch match;
  for (std::string line; std::getline(header, line);) {
    if (std::regex_search(line, match, declaration)) names.push_back(match[1]);
  }
  return names;
}

std::vector<std::string> ExportTable(const char* path) {
  PeImage image;
  EXPECT_TRUE(ReadPeImage(path, image)) << "cannot read " << path;
  return image.exports;
}

TEST(PublicHeader, DeclaresEveryOperationOnceAsTheBuildReadIt) {
  const std::vector<std::string> declared = HeaderNames();
  ASSERT_FALSE(declared.empty()) << "no declaration read from " << PB_HEADER_PATH;
  EXPECT_TRUE(SameNamesInOrder(declared, "the header",
                               {std::begin(kBuiltExportNames), std::end(kBuiltExportNames)},
                               "the build's export list"));
}

// The run-time loading table: one member per operation, in the header's order.
#define PBTK_NAME_OF(name) #name,
const char* const kTableNames[] = {PBTK_OPERATIONS(PBTK_NAME_OF)};
#undef PBTK_NAME_OF

TEST(PublicHeader, LoadsEveryOperationThroughItsTable) {
  EXPECT_TRUE(SameNamesInOrder(HeaderNames(), "the header's declarations",
                               {std::begin(kTableNames), std::end(kTableNames)}, "PBTK_OPERATIONS"))
      << "\n(scripts/export_names.py table writes PBTK_OPERATIONS anew from the declarations)";
  EXPECT_EQ(sizeof(PbtkTable), std::size(kTableNames) * sizeof(void (*)()));
}

TEST(PublicHeader, NamesWhatBothModulesExport) {
  const std::vector<std::string> declared = HeaderNames();
  EXPECT_TRUE(SameNames(declared, "the header", ExportTable(PB_DLL_PATH), "the DLL's export table"));
  EXPECT_TRUE(SameNames(declared, "the header", ExportTable(PB_EXE_PATH), "the program's export table"));
}

TEST(ToolkitDll, IsA32BitDllThatImportsOnlySystemLibraries) {
  const std::set<std::string> system = {"comctl32.dll", "gdi32.dll", "gdiplus.dll",
                                        "kernel32.dll", "msvcrt.dll", "user32.dll"};
  PeImage image;
  ASSERT_TRUE(ReadPeImage(PB_DLL_PATH, image));
  EXPECT_EQ(image.machine, IMAGE_FILE_MACHINE_I386);
  for (std::string dll : image.imports) {
    std::transform(dll.begin(), dll.end(), dll.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_TRUE(system.count(dll) == 1) << "imports " << dll;
  }
}

}  // namespace
