// A copied password leaves the clipboard at the end of its lifetime also
// while the program sits in a loop of the system's, not in its own event
// loop: a message box the user has not dismissed yet, a window held by the
// mouse.
// A later copy that fails says so and leaves that wipe due.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/clipboard/privacy_formats.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/clipboard_probe.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

const std::vector<std::string> kBook{"alice", "secret1", "bob", "secret2"};

// What keeps the program out of its event loop while the password is due:
// the message box of a failed save, that of a failed second copy, or the
// move loop of a window drag.
enum class Loop { kSaveFailureBox, kCopyFailureBox, kWindowDrag };

struct WipeCase {
  const char* name;
  Loop loop;
};

// Windows' own dialog class, that of every message box.
bool IsMessageBox(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return std::string(name) == "#32770";
}

// A record file that may not be replaced makes the next change show the
// save-failure message box; the mark goes again at the end of the test, so
// that the test's folder can be emptied next time.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::string path) : path_(std::move(path)) {
    marked_ = SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY) != FALSE;
  }
  ~ReadOnlyFile() {
    if (marked_) SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  bool marked() const { return marked_; }

 private:
  std::string path_;
  bool marked_ = false;
};

void PrintTo(const WipeCase& tested, std::ostream* out) { *out << tested.name; }

class PasswordWipe : public ProgramTest, public ::testing::WithParamInterface<WipeCase> {
 protected:
  // The message box the program shows now; 0 when none.
  HWND MessageBoxShown() {
    for (HWND window : Book().VisibleWindows()) {
      if (IsMessageBox(window)) return window;
    }
    return nullptr;
  }
  bool InLoop() {
    return GetParam().loop == Loop::kWindowDrag ? Book().ThreadState().hwndMoveSize == Main()
                                                : MessageBoxShown() != nullptr;
  }
  // A second double click while the harness holds the clipboard: the copy
  // fails, the program says so, the first password stays where it was.
  void FailSecondCopy() {
    ClipboardHeldElsewhere held;
    ASSERT_TRUE(held.held()) << "the harness could not open the clipboard, error " << GetLastError();
    DoubleClick(RowPoint(1));
    ASSERT_TRUE(PumpUntil([&] { return MessageBoxShown() != nullptr; }))
        << "no message box for the failed copy";
    held.Release();
    const HWND box = MessageBoxShown();
    EXPECT_EQ(TextOf(box), "Password Book");
    EXPECT_EQ(GetWindow(box, GW_OWNER), Main()) << "the message box is not the main window's";
    EXPECT_EQ(MessageTextOf(box),
              "The password could not be copied: another program is using the clipboard.\n\n"
              "Try again in a moment.");
    EXPECT_EQ(ClipboardText(), "secret1");
  }
};

TEST_P(PasswordWipe, HappensInTimeWhileTheProgramIsInASystemLoop) {
  StartBook(kBook);
  std::optional<ReadOnlyFile> readOnly;
  if (GetParam().loop == Loop::kSaveFailureBox) {
    readOnly.emplace(Folder().RecordFilePath());
    ASSERT_TRUE(readOnly->marked()) << "SetFileAttributesA failed, error " << GetLastError();
  }
  const unsigned long since = ClipboardSequence();
  DoubleClick(RowPoint(0));
  ASSERT_TRUE(PumpUntil([&] {
    return ClipboardSequence() != since && ClipboardHasFormat("CanUploadToCloudClipboard");
  })) << "the double click copied nothing";
  const auto copied = std::chrono::steady_clock::now();
  ASSERT_EQ(ClipboardText(), "secret1");

  const POINT background = At(Main(), 530, 300);
  switch (GetParam().loop) {
    case Loop::kSaveFailureBox:
      // The double click selected the row; deleting it saves, which fails.
      LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
      ASSERT_TRUE(PumpUntil([&] { return MessageBoxShown() != nullptr; }))
          << "no message box for the failed save";
      break;
    case Loop::kCopyFailureBox:
      ASSERT_NO_FATAL_FAILURE(FailSecondCopy());
      break;
    case Loop::kWindowDrag:
      LeftPress(background);
      ASSERT_TRUE(PumpUntil([&] { return InLoop(); })) << "no move loop started for the main window";
      break;
  }

  bool inLoopAtWipe = false;
  const bool wiped = PumpUntil(
      [&] {
        inLoopAtWipe = InLoop();
        return !ClipboardHasFormat(nullptr);
      },
      kWipeDeadline);
  const auto lifetime =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - copied);
  std::cout << "[ measured ] " << GetParam().name << ": the password "
            << (wiped ? "was wiped " : "was still there ") << lifetime.count()
            << " ms after it showed on the clipboard\n";
  EXPECT_TRUE(wiped) << "the password stayed on the clipboard for " << lifetime.count() << " ms";
  EXPECT_TRUE(inLoopAtWipe) << "the program had left the loop before the wipe";
  EXPECT_GE(lifetime, kWipedNoSoonerThan) << "wiped too early";
  EXPECT_LE(lifetime, kWipedNoLaterThan) << "wiped too late";
  EXPECT_TRUE(ClipboardIsEmpty());

  if (GetParam().loop == Loop::kWindowDrag) {
    // The window still follows the held button: the move loop ran throughout.
    FollowPointer(Main(), background, -40, -30);
  } else {
    PressKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return MessageBoxShown() == nullptr; }))
        << "the message box did not close";
  }
}

INSTANTIATE_TEST_SUITE_P(E2E, PasswordWipe,
                         ::testing::Values(WipeCase{"SaveFailureBox", Loop::kSaveFailureBox},
                                           WipeCase{"CopyFailureBox", Loop::kCopyFailureBox},
                                           WipeCase{"WindowDrag", Loop::kWindowDrag}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A password copied or cut from the editor's password field, by each key
// that asks for it, carries the privacy marks of a copy from the list.
struct FieldCopy {
  const char* name;
  WORD modifier;
  WORD key;
  bool cuts;
};

const FieldCopy kFieldCopies[] = {
    {"CtrlC", VK_CONTROL, 'C', false},
    {"CtrlInsert", VK_CONTROL, VK_INSERT, false},
    {"CtrlX", VK_CONTROL, 'X', true},
    {"ShiftDelete", VK_SHIFT, VK_DELETE, true},
};

class EditorPasswordCopy : public ProgramTest, public ::testing::WithParamInterface<FieldCopy> {
 protected:
  // The editor open with `password` typed and selected in its password field.
  HWND SelectTypedPassword(const std::string& password) {
    StartBook(kBook);
    const HWND editor = OpenEditorWith(pb::kAddButton);
    if (editor == nullptr) return nullptr;
    const HWND field = Gadget(editor, pb::kPasswordField);
    TypeInto(field, password);
    SendMessageA(field, EM_SETSEL, 0, -1);
    return field;
  }
};

TEST_P(EditorPasswordCopy, CarriesThePrivacyMarks) {
  const FieldCopy& c = GetParam();
  const HWND field = SelectTypedPassword("guarded1");
  ASSERT_NE(field, nullptr);
  const unsigned long since = ClipboardSequence();
  PressChord(c.modifier, c.key);
  ASSERT_EQ(CopiedText(since, true), "guarded1") << "no guarded copy of the password";
  for (const char* name : pb::kPrivacyFormats) {
    EXPECT_EQ(ClipboardFormatValue(name), 0ul) << "format \"" << name << "\"";
  }
  EXPECT_EQ(GetClipboardOwner(), Main());
  if (c.cuts) {
    EXPECT_TRUE(PumpUntil([&] { return TextOf(field).empty(); })) << "the cut left the text";
  } else {
    EXPECT_EQ(TextOf(field), "guarded1") << "a copy changed the field";
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, EditorPasswordCopy, ::testing::ValuesIn(kFieldCopies),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(EditorPasswordCopy, IsWipedAfterItsLifetime) {
  const HWND field = SelectTypedPassword("guarded2");
  ASSERT_NE(field, nullptr);
  const unsigned long since = ClipboardSequence();
  PressChord(VK_CONTROL, 'C');
  ASSERT_EQ(CopiedText(since, true), "guarded2");
  const auto copied = std::chrono::steady_clock::now();
  ExpectWipedAfterItsLifetime(copied);
}

// The login field keeps its plain copy.
TEST_F(EditorPasswordCopy, LoginFieldCopiesPlainText) {
  StartBook(kBook);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND field = Gadget(editor, pb::kLoginField);
  TypeInto(field, "dave");
  SendMessageA(field, EM_SETSEL, 0, -1);
  const unsigned long since = ClipboardSequence();
  PressChord(VK_CONTROL, 'C');
  ASSERT_EQ(CopiedText(since, false), "dave");
  EXPECT_EQ(ClipboardFormatValue(pb::kPrivacyFormats[2]), std::nullopt);
}

}  // namespace
}  // namespace tktest
