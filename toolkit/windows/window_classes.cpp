#include "toolkit/windows/window_classes.h"

#include <cstdint>
#include <new>
#include <vector>

#include "toolkit/base/lasting.h"
#include "toolkit/windows/class_name.h"
#include "toolkit/windows/module_instance.h"

namespace {

// The numbers only ever rise: a name is never used twice, even once its
// class has been unregistered.
int32_t g_windowCounter = 0;

// Classes whose window has gone but which are still registered.
constinit tk::Lasting<std::vector<std::string>> g_goneClasses;

std::vector<std::string>& GoneClasses() { return *g_goneClasses; }

bool ClassRegistered(const std::string& name) {
  WNDCLASSEXA info{};
  info.cbSize = sizeof(info);
  return GetClassInfoExA(tk::ToolkitInstance(), name.c_str(), &info) != FALSE;
}

}  // namespace

namespace tk {

std::string NextWindowClassName() {
  ++g_windowCounter;
  return ToolkitClassName(g_windowCounter);
}

bool IsToolkitWindow(HWND handle) {
  DWORD process = 0;
  GetWindowThreadProcessId(handle, &process);
  return process == GetCurrentProcessId() &&
         ClassName(handle).View().starts_with(kToolkitClassPrefix);
}

void ListGoneClass(HWND window) {
  try {
    GoneClasses().push_back(ClassNameOf(window));
  } catch (const std::bad_alloc&) {
  }
}

void UnregisterGoneClasses() {
  std::erase_if(GoneClasses(), [](const std::string& name) {
    return UnregisterClassA(name.c_str(), ToolkitInstance()) != FALSE || !ClassRegistered(name);
  });
}

void UnregisterWindowClasses() {
  // Every name the counter gave; the classes of windows that still exist
  // stay registered.  The prefix fits a small buffer, so no name allocates.
  char name[32];
  const std::string_view prefix = kToolkitClassPrefix;
  prefix.copy(name, prefix.size());
  for (int32_t n = 1; n <= g_windowCounter; ++n) {
    wsprintfA(name + prefix.size(), "%d", n);
    UnregisterClassA(name, ToolkitInstance());
  }
  GoneClasses().clear();
}

}  // namespace tk
