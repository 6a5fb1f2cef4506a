/* The toolkit as an application that loads the DLL itself uses it: every
 * group through GetProcAddress, twice, with the DLL unloaded after each
 * round; then a normal exit, which must find nothing of the DLL left on the
 * runtime's exit list. */
#include <stdio.h>
#include <stdlib.h>

#include "exercise.h"

static const char kDll[] = "PasswordBookToolkit.dll";
static HMODULE g_toolkit;

void (*ResolveOperation(const char *name))(void) {
  FARPROC address = GetProcAddress(g_toolkit, name);
  if (address == NULL) {
    printf("%s does not export %s\n", kDll, name);
    exit(2);
  }
  return (void (*)(void))address;
}

/* The header's table, loaded by its one macro, calls into this DLL. */
static void LoadedTable(void) {
  PbtkTable table;
  int missing = -1;
  TkString coded;
  PBTK_LOAD_TABLE(g_toolkit, &table, missing);
  CHECK(missing == 0);
  CHECK((void (*)(void))table.ENCODE64 == ResolveOperation("ENCODE64"));
  coded = table.ENCODE64("ab", 2);
  CHECK(table.STRINGLENGTH(coded) == 4 && table.ISBASE64(coded, 4) == 1);
  table.FREESTRING(coded);
}

static void Round(void) {
  WNDCLASSEXA windowClass;
  HINSTANCE instance;
  HWND window;
  char className[64];
  windowClass.cbSize = sizeof windowClass;
  CHECK(GetModuleHandleA(kDll) == NULL);
  g_toolkit = LoadLibraryA(kDll);
  CHECK(g_toolkit != NULL);
  if (g_toolkit == NULL) return;
  instance = (HINSTANCE)g_toolkit;
  LoadedTable();
  ExerciseToolkit();
  /* A window destroyed behind the toolkit's back leaves its class
     registered until the toolkit's next opening or closing; the class
     belongs to the DLL, and goes with it at the latest. */
  window = TK(OpenWindow)("destroyed", 0, 0, 100, 100, WS_POPUP, 0);
  CHECK(window != NULL);
  CHECK(GetClassNameA(window, className, sizeof className) > 0);
  CHECK(DestroyWindow(window) != 0);
  CHECK(GetClassInfoExA(instance, className, &windowClass) != 0);
  CHECK(FreeLibrary(g_toolkit) != 0);
  CHECK(GetModuleHandleA(kDll) == NULL);
  CHECK(GetClassInfoExA(instance, className, &windowClass) == 0);
}

int main(void) {
  Round();
  /* Loaded again, the DLL starts afresh and registers the same class name. */
  Round();
  return Summary();
}
