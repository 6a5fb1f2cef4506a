// The public header as a C++ program uses it, built with -Wold-style-cast
// and -Wcast-function-type among the errors: its macros (PBTK_NO_FONT,
// PBTK_FIND, PBTK_LOAD_TABLE) cast without a warning, and each operation's
// pointer type (PBTK_FN) is the type of the operation itself.  Prints what failed; ends
// with status 0 when nothing did.
#include <cstdio>

#include "password_book_toolkit.h"

namespace {

int g_failed = 0;

void Check(bool ok, const char* what) {
  if (!ok) {
    ++g_failed;
    std::printf("failed: %s\n", what);
  }
}

// A pointer type that differed from its operation would not compile here.
const PBTK_FN(SETGADGETFONT) kLinkedSetFont = &SETGADGETFONT;
const PBTK_FN(OpenWindow) kLinkedOpenWindow = &OpenWindow;
const PBTK_FN(GETLIST_S) kLinkedGetListS = &GETLIST_S;

}  // namespace

int main() {
  const HMODULE toolkit = GetModuleHandleA("PasswordBookToolkit.dll");
  Check(toolkit != nullptr, "the import library loaded the DLL");
  const PBTK_FN(SETGADGETFONT) setFont = PBTK_FIND(toolkit, SETGADGETFONT);
  const PBTK_FN(GGF) defaultFont = PBTK_FIND(toolkit, GGF);
  const PBTK_FN(LOADFONT) loadFont = PBTK_FIND(toolkit, LOADFONT);
  Check(setFont == kLinkedSetFont, "PBTK_FIND finds the operation the import library names");
  Check(PBTK_FIND(toolkit, OpenWindow) == kLinkedOpenWindow && PBTK_FIND(toolkit, GETLIST_S) == kLinkedGetListS,
        "PBTK_FIND of OpenWindow and GETLIST_S");
  Check(defaultFont != nullptr && loadFont != nullptr, "PBTK_FIND of GGF and LOADFONT");
  if (setFont == nullptr || defaultFont == nullptr || loadFont == nullptr) return 1;

  const HFONT font = loadFont("Arial", 10, 0, 0, 0, 0, 0);
  Check(font != nullptr, "LOADFONT");
  Check(setFont(PBTK_DEFAULT_FONT, font) == 0 && defaultFont() == font, "a default font");
  Check(setFont(PBTK_DEFAULT_FONT, PBTK_NO_FONT) == 0 && defaultFont() == nullptr, "PBTK_NO_FONT: none");
  DeleteObject(font);

  // The whole table, loaded by one macro: every member the linked operation.
  PbtkTable table;
  int missing = -1;
  PBTK_LOAD_TABLE(toolkit, &table, missing);
  Check(missing == 0, "PBTK_LOAD_TABLE finds every operation");
  Check(table.OpenWindow == kLinkedOpenWindow && table.GETLIST_S == kLinkedGetListS, "the table's members");
  PBTK_LOAD_TABLE(GetModuleHandleA(nullptr), &table, missing);
  Check(missing == static_cast<int>(sizeof table / sizeof table.OpenWindow) && table.OpenWindow == nullptr,
        "a module without the operations leaves every member null and counts it");
  std::printf("%s\n", g_failed == 0 ? "all passed" : "some failed");
  return g_failed == 0 ? 0 : 1;
}
