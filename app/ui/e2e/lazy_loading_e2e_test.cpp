// What the real program leaves unloaded until it is needed: GDI+ once the
// pictures are bitmaps, the editor's pictures until the editor opens, the
// random source until the first password, the common controls always.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/ui/e2e/program_fixture.h"
#include "app/ui/gadget_numbers.h"
#include "toolkit/base/win.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

#include <psapi.h>

namespace tktest {
namespace {

class LazyLoading : public ProgramTest {
 protected:
  // True when the program has the DLL `name` (lower case) mapped.
  bool Maps(const std::string& name) const {
    DWORD processId = 0;
    GetWindowThreadProcessId(Main(), &processId);
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    EXPECT_NE(process, nullptr);
    HMODULE modules[512] = {};
    DWORD bytes = 0;
    bool found = false;
    if (EnumProcessModules(process, modules, sizeof modules, &bytes)) {
      for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
        char text[MAX_PATH] = {};
        GetModuleBaseNameA(process, modules[i], text, MAX_PATH);
        std::string lowered(text);
        for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        found = found || lowered == name;
      }
    }
    CloseHandle(process);
    return found;
  }
};

TEST_F(LazyLoading, TheShownMainWindowHasNoGdiPlusRandomSourceOrCommonControls) {
  StartBook({"anna@mail.example", "Secret!1"});
  EXPECT_FALSE(Maps("gdiplus.dll")) << "GDI+ stays loaded after the pictures are bitmaps";
  EXPECT_FALSE(Maps("bcrypt.dll")) << "the random source is loaded before any password";
  EXPECT_FALSE(Maps("comctl32.dll")) << "the common controls are loaded without a use";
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
}

}  // namespace
}  // namespace tktest
