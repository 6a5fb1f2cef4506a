// The editor stores exactly what its fields show: a text the ANSI code
// page cannot hold is refused with a word instead of being changed, and a
// text of any length is stored whole.
#include <gtest/gtest.h>

#include <string>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/clipboard_probe.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

using ExactText = ProgramTest;

struct PastedLogin {
  const char* name;
  const wchar_t* login;
  // The record file afterwards, or "" for none: the login was refused.
  const char* stored;
};

// For the Western code page of the test sessions.
const PastedLogin kPastedLogins[] = {
    {"WesternLettersAreStored", L"Jos\u00E9-M\u00FCller", "Jos\xE9-M\xFCller"},
    {"PolishLettersAreRefused", L"\u0141\u00F3d\u017A-\u017C\u00F3\u0142w", ""},
};

class PastedText : public ProgramTest, public testing::WithParamInterface<PastedLogin> {};

TEST_P(PastedText, IsStoredExactlyOrRefusedWithAWord) {
  const PastedLogin& c = GetParam();
  StartBook({}, false);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND loginField = Gadget(editor, pb::kLoginField);
  Focus(loginField);
  PutUnicodeOnClipboard(c.login);
  PressChord(VK_CONTROL, 'V');
  ASSERT_TRUE(PumpUntil([&] { return WideTextOf(loginField) == c.login; }))
      << "the paste did not reach the login field";
  TypeInto(Gadget(editor, pb::kPasswordField), "secret");
  LeftClick(CentreOf(Gadget(editor, pb::kConfirmButton)));
  if (c.stored[0] != '\0') {
    EXPECT_TRUE(PumpUntil([&] { return Folder().RecordFile() == RecordFileOf({c.stored, "secret"}); }))
        << "the record file holds \"" << Folder().RecordFile() << "\"";
    return;
  }
  const HWND message = Gadget(editor, pb::kMessageLine);
  EXPECT_TRUE(PumpUntil([&] { return TextOf(message) == "Login: unusable letter!"; }))
      << "the message line shows \"" << TextOf(message) << "\"";
  EXPECT_EQ(WideTextOf(loginField), c.login) << "the login field lost what was pasted";
  EXPECT_EQ(TextOf(Gadget(editor, pb::kPasswordField)), "secret");
  EXPECT_FALSE(Folder().HasRecordFile()) << "a changed login was stored";
  EXPECT_TRUE(Rows().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PastedText, testing::ValuesIn(kPastedLogins),
                         [](const testing::TestParamInfo<PastedLogin>& param) {
                           return param.param.name;
                         });

TEST_F(ExactText, ALongEntryOpenedForEditingIsStoredWhole) {
  const std::string password(5000, 'p');
  StartBook({"alice", password});
  SelectRow(0);
  const HWND editor = OpenEditorWith(pb::kEditButton);
  ASSERT_NE(editor, nullptr);
  const HWND passwordField = Gadget(editor, pb::kPasswordField);
  ASSERT_TRUE(PumpUntil([&] { return WideTextOf(passwordField).size() == password.size(); }))
      << "the password field shows " << WideTextOf(passwordField).size() << " characters";
  // A changed login makes the commit save, so the file afterwards shows the
  // long password as the editor passed it on, not as it was loaded.
  TypeInto(Gadget(editor, pb::kLoginField), "2");
  LeftClick(CentreOf(Gadget(editor, pb::kConfirmButton)));
  ASSERT_TRUE(PumpUntil([&] { return WideTextOf(passwordField).empty(); }))
      << "the commit did not empty the fields";
  const std::string expected = RecordFileOf({"alice2", password});
  EXPECT_TRUE(PumpUntil([&] { return Folder().RecordFile() == expected; }))
      << "the record file does not hold the changed entry: its login line is \""
      << Folder().RecordFile().substr(0, Folder().RecordFile().find('\r')) << "\", expected \""
      << expected.substr(0, expected.find('\r')) << "\"";
}

}  // namespace
}  // namespace tktest
