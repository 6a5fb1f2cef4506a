#include "app/ui/start/dll_search.h"

#include "toolkit/base/win_system.h"

namespace pb {

void RestrictDllSearch() {
  // Looked up rather than imported: Windows 7 has it only with its update
  // KB2533623, and without it the program would not start at all.
  using SetDefaults = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  const auto setDefaults = reinterpret_cast<SetDefaults>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (setDefaults != nullptr && setDefaults(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE) return;
  SetDllDirectoryA("");
}

}  // namespace pb
