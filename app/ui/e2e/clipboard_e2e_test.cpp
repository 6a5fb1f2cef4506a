// Copies from the login list as another program sees them on the
// clipboard: the password by a double click (kept out of history and wiped
// again), the login of the row beneath a right press, nothing elsewhere.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "app/ui/clipboard/privacy_formats.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/clipboard_probe.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

using Clipboard = ProgramTest;

const std::vector<std::string> kBook{"alice", "secret1", "bob", "secret2", "carol", "secret3"};
constexpr const char* kMarker = "harness text";

using pb::kPrivacyFormats;

TEST_F(Clipboard, DoubleClickCopiesTheRowsPasswordKeptOutOfHistory) {
  StartBook(kBook);
  PutOnClipboard(kMarker);
  const unsigned long since = ClipboardSequence();
  DoubleClick(RowPoint(1));
  ASSERT_EQ(CopiedText(since, true), "secret2");
  for (const char* name : kPrivacyFormats) {
    EXPECT_EQ(ClipboardFormatValue(name), 0ul) << "format \"" << name << "\"";
  }
}

// A right press acts on the row beneath it, as anywhere in Windows: it
// selects that row and copies its login, whichever row was selected.
TEST_F(Clipboard, RightPressSelectsAndCopiesTheRowBeneath) {
  StartBook(kBook);
  SelectRow(2);
  PutOnClipboard(kMarker);
  const unsigned long since = ClipboardSequence();
  RightClick(RowPoint(0));
  ASSERT_EQ(CopiedText(since, false), "alice");
  EXPECT_EQ(SelectedRow(), 0) << "the right press did not select the row beneath";
  // A plain copy: no marks, and it stays after the program ends.
  EXPECT_EQ(ClipboardFormatValue(kPrivacyFormats[2]), std::nullopt);
  LeftClick(CentreOf(Gadget(Main(), pb::kCloseButton)));
  ASSERT_EQ(Book().WaitExit(), 0u);
  EXPECT_EQ(ClipboardText(), "alice");
}

struct BelowCase {
  const char* name;
  int selected;  // -1: no row
};

void PrintTo(const BelowCase& c, std::ostream* out) { *out << c.name; }

class RightPressBelowTheRows : public ProgramTest,
                               public ::testing::WithParamInterface<BelowCase> {};

// Below the last row a right press is on no row: it copies nothing and
// leaves the selection.  Ctrl+B in the list then copies the selected
// row's login; once that copy shows, the press before it has been handled,
// and the clipboard has changed by one copy, not two.
TEST_P(RightPressBelowTheRows, CopiesNothingAndKeepsTheSelection) {
  StartBook(kBook);
  const HWND list = Gadget(Main(), pb::kLoginList);
  if (GetParam().selected < 0) {
    // A text found nowhere selects no row; Tab goes on to the list.
    TypeInto(Gadget(Main(), pb::kSearchField), "zz");
    PressKey(VK_TAB);
  } else {
    SelectRow(GetParam().selected);
  }
  ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == list; }));
  const std::string login = GetParam().selected < 0 ? "" : kBook[2 * GetParam().selected];
  // One copy's worth of clipboard changes.
  PutOnClipboard(kMarker);
  unsigned long since = ClipboardSequence();
  PressChord(VK_CONTROL, 'B');
  ASSERT_EQ(CopiedText(since, false), login);
  const unsigned long oneCopy = ClipboardSequence() - since;
  PutOnClipboard(kMarker);
  since = ClipboardSequence();
  RightClick(RowPoint(3));
  PressChord(VK_CONTROL, 'B');
  ASSERT_EQ(CopiedText(since, false), login);
  EXPECT_EQ(ClipboardSequence() - since, oneCopy) << "the right press below the rows copied";
  EXPECT_EQ(SelectedRow(), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(E2E, RightPressBelowTheRows,
                         ::testing::Values(BelowCase{"WithARowSelected", 1},
                                           BelowCase{"WithNoRowSelected", -1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Presses that are not on the login list copy nothing.  Each press is
// followed by a keystroke into the search field: once the keystroke shows,
// the press before it has been handled.
TEST_F(Clipboard, PressesElsewhereCopyNothing) {
  StartBook(kBook);
  SelectRow(0);
  const HWND search = Gadget(Main(), pb::kSearchField);
  TypeInto(search, "zz");
  PutOnClipboard(kMarker);
  DoubleClick(CentreOf(search));
  Settle(search);
  RightClick(At(Main(), 530, 300));
  Settle(search);
  RightClick(CentreOf(Gadget(Main(), pb::kAddButton)));
  Settle(search);
  EXPECT_EQ(ClipboardText(), kMarker);
  EXPECT_EQ(Book().EditorWindow(), nullptr) << "a right press opened the editor";
}

TEST_F(Clipboard, PasswordIsWipedAfterItsLifetime) {
  StartBook(kBook);
  const unsigned long since = ClipboardSequence();
  DoubleClick(RowPoint(0));
  ASSERT_EQ(CopiedText(since, true), "secret1");
  const auto copied = std::chrono::steady_clock::now();
  ASSERT_NO_FATAL_FAILURE(ExpectWipedAfterItsLifetime(copied));
  EXPECT_TRUE(ClipboardIsEmpty());
  EXPECT_EQ(GetClipboardOwner(), Main()) << "the wipe opened the clipboard for no window";
}

// Opened for no window, EmptyClipboard leaves the clipboard without an
// owner and Windows refuses the text written after it: every copy opens
// it for the main window, which then owns it.
TEST_F(Clipboard, EveryCopyIsOwnedByTheMainWindow) {
  StartBook(kBook);
  unsigned long since = ClipboardSequence();
  DoubleClick(RowPoint(1));
  ASSERT_EQ(CopiedText(since, true), "secret2");
  EXPECT_EQ(GetClipboardOwner(), Main()) << "after a password copy";
  since = ClipboardSequence();
  RightClick(RowPoint(1));
  ASSERT_EQ(CopiedText(since, false), "bob");
  EXPECT_EQ(GetClipboardOwner(), Main()) << "after a login copy";
}

// The program reads the selected row's login through the list, which is
// a Unicode window: a row longer than 512 characters comes whole.
TEST_F(Clipboard, ALongLoginIsCopiedWhole) {
  const std::string login(5000, 'L');
  StartBook({login, "secret"});
  SelectRow(0);
  const unsigned long since = ClipboardSequence();
  RightClick(RowPoint(0));
  const std::optional<std::string> copied = CopiedText(since, false);
  ASSERT_TRUE(Book().Running()) << "the program ended reading the row";
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(copied->size(), login.size());
  EXPECT_EQ(*copied, login);
}

struct ExitCase {
  const char* name;
  bool userCopiesAfterwards;
};

class PasswordAtExit : public ProgramTest, public ::testing::WithParamInterface<ExitCase> {};

// The close button ends the program; a password still on the clipboard
// goes with it, what the user copied since stays.
TEST_P(PasswordAtExit, IsWipedUnlessSomethingElseWasCopied) {
  StartBook(kBook);
  const unsigned long since = ClipboardSequence();
  DoubleClick(RowPoint(2));
  ASSERT_EQ(CopiedText(since, true), "secret3");
  if (GetParam().userCopiesAfterwards) PutOnClipboard(kMarker);
  LeftClick(CentreOf(Gadget(Main(), pb::kCloseButton)));
  ASSERT_EQ(Book().WaitExit(), 0u);
  if (GetParam().userCopiesAfterwards) {
    EXPECT_EQ(ClipboardText(), kMarker);
  } else {
    EXPECT_TRUE(ClipboardIsEmpty()) << "the clipboard holds \""
                                    << ClipboardText().value_or("(no text)") << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(E2E, PasswordAtExit,
                         ::testing::Values(ExitCase{"StillThere", false},
                                           ExitCase{"UserCopiedSince", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tktest
