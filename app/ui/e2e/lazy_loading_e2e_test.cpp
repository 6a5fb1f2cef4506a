// What the real program leaves unloaded until it is needed: GDI+ once the
// pictures are bitmaps, the editor's pictures until the editor opens, the
// random source until the first password, the common controls always, the
// cryptography for a book without a lock.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/base/win.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

#include <psapi.h>

namespace tktest {
namespace {

class LazyLoading : public ProgramTest {
 protected:
  // True when the program has the DLL `name` (lower case) mapped.  The
  // test fails when the program's modules cannot be listed, and when the
  // list lacks user32.dll, which the program has from its start: a probe
  // that sees nothing would otherwise report every DLL as not loaded.
  bool Maps(const std::string& name) const {
    DWORD processId = 0;
    GetWindowThreadProcessId(Main(), &processId);
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) {
      ADD_FAILURE() << "OpenProcess(" << processId << ") failed, error " << GetLastError();
      return false;
    }
    HMODULE modules[512] = {};
    DWORD bytes = 0;
    const bool listed = EnumProcessModules(process, modules, sizeof modules, &bytes) != FALSE;
    const DWORD error = GetLastError();
    std::set<std::string> names;
    for (DWORD i = 0; listed && i < bytes / sizeof(HMODULE) && i < 512; ++i) {
      char text[MAX_PATH] = {};
      GetModuleBaseNameA(process, modules[i], text, MAX_PATH);
      std::string lowered(text);
      for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      names.insert(lowered);
    }
    CloseHandle(process);
    EXPECT_TRUE(listed) << "EnumProcessModules failed, error " << error;
    EXPECT_LE(bytes, sizeof modules) << "the program has more modules than the probe can list";
    EXPECT_EQ(names.count("user32.dll"), 1u)
        << "the probe does not see user32.dll among the program's " << names.size() << " modules";
    return names.count(name) == 1;
  }
};

TEST_F(LazyLoading, TheShownMainWindowHasNoGdiPlusRandomSourceOrCommonControls) {
  StartBook({"anna@mail.example", "Secret!1"});
  EXPECT_FALSE(Maps("gdiplus.dll")) << "GDI+ stays loaded after the pictures are bitmaps";
  EXPECT_FALSE(Maps("bcrypt.dll")) << "the random source is loaded before any password";
  EXPECT_FALSE(Maps("comctl32.dll")) << "the common controls are loaded without a use";
  EXPECT_FALSE(Maps("libgcrypt-20.dll")) << "a book without a lock loads the cryptography";
}

TEST_F(LazyLoading, TheEditorBringsItsPicturesAndTheFirstPasswordItsRandomSource) {
  StartBook({"anna@mail.example", "Secret!1"});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  for (const int button : {pb::kRandomButton, pb::kConfirmButton}) {
    EXPECT_NE(SendMessageA(Gadget(editor, button), STM_GETIMAGE, IMAGE_BITMAP, 0), 0)
        << "editor button " << button << " has no picture";
  }
  EXPECT_FALSE(Maps("gdiplus.dll")) << "GDI+ stays loaded after the editor's pictures";
  EXPECT_FALSE(Maps("bcrypt.dll"));

  LeftClick(CentreOf(Gadget(editor, pb::kRandomButton)));
  const HWND password = Gadget(editor, pb::kPasswordField);
  ASSERT_TRUE(PumpUntil([&] { return TextOf(password).size() == 15; }))
      << "the random button gave \"" << TextOf(password) << "\"";
  EXPECT_TRUE(Maps("bcrypt.dll"));
  EXPECT_FALSE(Maps("libgcrypt-20.dll")) << "a book without a lock loads the cryptography";
}

}  // namespace
}  // namespace tktest
