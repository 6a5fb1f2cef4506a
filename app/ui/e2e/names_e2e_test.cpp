// What a screen reader hears, asked from this process as a screen reader
// asks: every control of both windows has a name, by its own window text or,
// for the fields and the list, by the label made just before it; and where
// the system's accessibility proxy (oleacc) answers with a name, it is the
// same one.  What is painted stays the picture or the mark it was.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>

#include "app/ui/controls/control_names.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/screenshot.h"

namespace tktest {
namespace {

struct NamedControl {
  int number;
  const char* name;
  // Fields and the list are named by the label made just before them.
  bool byLabel;
};

constexpr NamedControl kMainControls[] = {
    {pb::kLoginList, pb::kLoginsName, true},   {pb::kAddButton, pb::kAddName, false},
    {pb::kEditButton, pb::kEditName, false},   {pb::kDeleteButton, pb::kDeleteName, false},
    {pb::kMinimiseButton, pb::kMinimiseName, false}, {pb::kCloseButton, pb::kCloseName, false},
    {pb::kSearchField, pb::kSearchName, true},
};

constexpr NamedControl kEditorControls[] = {
    {pb::kLoginField, "Login", true},         {pb::kPasswordField, "Password", true},
    {pb::kLoginLabel, "Login", false},        {pb::kPasswordLabel, "Password", false},
    {pb::kRandomButton, pb::kRandomName, false}, {pb::kConfirmButton, pb::kConfirmName, false},
    {pb::kCloseMark, pb::kCloseName, false},
};

// A label's words without the colon that ends it on screen, as screen
// readers say them.
std::string Spoken(std::string text) {
  if (!text.empty() && text.back() == ':') text.pop_back();
  return text;
}

// The accessibility proxy's name of the control, "" when it gives none.
std::string ProxyName(HWND control) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                        IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible)))) {
    return "";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string text;
  if (accessible->get_accName(self, &name) == S_OK && name != nullptr) {
    char bytes[512] = {};
    WideCharToMultiByte(CP_ACP, 0, name, -1, bytes, sizeof bytes - 1, nullptr, nullptr);
    text = bytes;
    SysFreeString(name);
  }
  accessible->Release();
  return text;
}

class OleSession {
 public:
  OleSession() { CoInitialize(nullptr); }
  ~OleSession() { CoUninitialize(); }
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;
};

class Names : public ProgramTest {
 protected:
  void ExpectNamed(HWND window, const NamedControl (&controls)[7]) const;
};

void Names::ExpectNamed(HWND window, const NamedControl (&controls)[7]) const {
  for (const NamedControl& control : controls) {
    SCOPED_TRACE("gadget " + std::to_string(control.number));
    const HWND handle = GetDlgItem(window, control.number);
    ASSERT_NE(handle, nullptr) << "no such control";
    const HWND label = control.byLabel ? GetWindow(handle, GW_HWNDPREV) : handle;
    ASSERT_NE(label, nullptr) << "nothing was made before the control";
    char className[32] = {};
    GetClassNameA(label, className, sizeof className);
    EXPECT_STREQ(className, "Static") << "the name does not come from a label";
    EXPECT_EQ(Spoken(TextOf(label)), control.name);
    const std::string proxy = Spoken(ProxyName(handle));
    if (!proxy.empty()) {
      EXPECT_EQ(proxy, control.name) << "the accessibility proxy's name";
    }
  }
}

TEST_F(Names, EveryControlOfBothWindowsIsNamed) {
  const OleSession ole;
  StartBook({"alice", "secret1"});
  ExpectNamed(Main(), kMainControls);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  ExpectNamed(editor, kEditorControls);
}

// The close mark is named "Close" but still paints its "X": the mark's
// pixels are those of a text gadget holding "X" (the committed look), and
// differ from those of one holding "Close".
TEST_F(Names, TheCloseMarkIsNamedCloseAndPaintsX) {
  StartBook({});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND mark = GetDlgItem(editor, pb::kCloseMark);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(TextOf(mark), pb::kCloseName);
  DrawNow(editor);
  const RECT rect = RectOf(mark);
  // Black ink in the middle column of the "X" and none right of it, where
  // "Close" would put its "l".
  bool inkInX = false;
  bool inkRight = false;
  ASSERT_TRUE(PumpUntil([&] {
    inkInX = false;
    inkRight = false;
    for (long y = rect.top; y < rect.bottom; ++y) {
      for (long x = rect.left; x < rect.left + 8; ++x) inkInX |= ScreenPixel(x, y) == RGB(0, 0, 0);
      for (long x = rect.left + 10; x < rect.right; ++x) {
        inkRight |= ScreenPixel(x, y) == RGB(0, 0, 0);
      }
    }
    return inkInX;
  })) << "no mark painted";
  EXPECT_FALSE(inkRight) << "the mark shows more than an X";
}

}  // namespace
}  // namespace tktest
