// The locked book with real input: turning the lock on with Ctrl+L, the
// unlock window at the next start (a wrong password, the right one,
// Escape), locking by key, by time and by the session's lock (also while
// something waits for the user, and without taking the front from another
// program), changing and removing the master password (also where the
// record file cannot be written), the password windows' ownership and
// refusals, a damaged locked file, a record file beside the locked one,
// and where libgcrypt's DLLs come from.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/book/lock/lock_crypto.h"
#include "app/ui/clipboard/password_clipboard.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/process_memory.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/clipboard_probe.h"
#include "toolkit/testing/owned_window.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"
#include "toolkit/testing/screenshot.h"

// After <windows.h>, which it needs.
#include <psapi.h>

namespace tktest {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kBook{"alice", "Qw7-locked-secret", "bob", "second-secret"};
constexpr const char* kSecretBase64 = "UXc3LWxvY2tlZC1zZWNyZXQ=";
// Master passwords long enough to be taken without a warning.
constexpr const char* kMaster = "Mz8-master";
constexpr const char* kChanged = "Mz8-changed";

class LockedBook : public ProgramTest {
 protected:
  std::string LockedPath() { return Folder().Path() + "\\data\\Book.locked"; }
  bool HasLockedFile() { return GetFileAttributesA(LockedPath().c_str()) != INVALID_FILE_ATTRIBUTES; }
  std::string LockedFile() {
    std::string bytes;
    // Shared for everything, so that a look while the program saves never
    // stands in the way of its replace.
    const HANDLE file =
        CreateFileA(LockedPath().c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char block[4096];
    DWORD read = 0;
    while (ReadFile(file, block, sizeof block, &read, nullptr) != 0 && read > 0) {
      bytes.append(block, read);
    }
    CloseHandle(file);
    return bytes;
  }

  // The master-password window if it is complete (topmost) now; with
  // `again` the one with two fields.
  HWND MasterWindow(bool again) {
    HWND found = nullptr;
    for (HWND window : Book().VisibleWindows()) {
      const bool topmost = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
      const bool two = GetDlgItem(window, pb::kMasterAgainField) != nullptr;
      if (GetDlgItem(window, pb::kMasterField) != nullptr && topmost && two == again) {
        found = window;
      }
    }
    return found;
  }
  // The same, once it is there.
  HWND WaitMasterWindow(bool again) {
    HWND found = nullptr;
    PumpUntil([&] { return (found = MasterWindow(again)) != nullptr; });
    return found;
  }
  // Types `text` into the master window's field `number` and waits until
  // the field holds that many characters (a password field shows dots).
  void TypeMaster(HWND window, int number, const std::string& text) {
    const HWND field = GetDlgItem(window, number);
    // No click: the window focuses its first field itself, at opening and
    // after a refusal, and Tab leads to the second (two clicks on one spot
    // within the double-click time would not focus it).
    if (number == pb::kMasterAgainField && Book().ThreadState().hwndFocus != field) {
      PressKey(VK_TAB);
    }
    ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == field; }))
        << "field " << number << " did not take the focus";
    const LRESULT before = SendMessageA(field, WM_GETTEXTLENGTH, 0, 0);
    TypeText(text);
    ASSERT_TRUE(PumpUntil([&] {
      return SendMessageA(field, WM_GETTEXTLENGTH, 0, 0) ==
             before + static_cast<LRESULT>(text.size());
    })) << "typed \"" << text << "\"";
  }
  void WaitMessage(HWND window, const std::string& text) {
    const HWND line = GetDlgItem(window, pb::kMasterMessageLine);
    ASSERT_TRUE(PumpUntil([&] { return TextOf(line) == text; }))
        << "the message line says \"" << TextOf(line) << "\"";
  }
  // Ctrl+L, or with `byButton` a click on the lock button.
  void PressLock(bool byButton) {
    if (byButton) {
      LeftClick(CentreOf(Gadget(Main(), pb::kLockButton)));
    } else {
      Focus(Gadget(Main(), pb::kSearchField));
      PressChord(VK_CONTROL, 'L');
    }
  }
  // Sets the master password the first time: Ctrl+L (or the lock button),
  // then the password twice and Enter; waits until the locked file has
  // replaced Dat.dat.
  void TurnOn(const std::string& password, bool byButton = false) {
    PressLock(byButton);
    const HWND window = WaitMasterWindow(true);
    ASSERT_NE(window, nullptr) << "no master-password window";
    TypeMaster(window, pb::kMasterField, password);
    TypeMaster(window, pb::kMasterAgainField, password + "x");
    PressKey(VK_RETURN);
    WaitMessage(window, "The two passwords differ.");
    TypeMaster(window, pb::kMasterField, password);
    TypeMaster(window, pb::kMasterAgainField, password);
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return HasLockedFile() && !Folder().HasRecordFile(); }, 10s))
        << "the locked file did not replace data\\Dat.dat";
  }
  void CloseProgram() {
    LeftClick(CentreOf(Gadget(Main(), pb::kCloseButton)));
    ASSERT_EQ(Book().WaitExit(), 0u);
  }
  // Types the master password into the unlock window and presses Enter.
  void Unlock(const std::string& password) {
    const HWND window = WaitMasterWindow(false);
    ASSERT_NE(window, nullptr) << "no unlock window";
    TypeMaster(window, pb::kMasterField, password);
    PressKey(VK_RETURN);
  }
  void UnlockAndWaitMain(const std::string& password) {
    Unlock(password);
    WaitMain();
  }
  // What Windows sends the main window when the user locks the session.
  void LockSession() {
    constexpr UINT kSessionChange = 0x02B1;
    constexpr WPARAM kSessionLock = 0x7;
    DWORD_PTR answer = 0;
    ASSERT_NE(SendMessageTimeoutA(Main(), kSessionChange, kSessionLock, 0, SMTO_ABORTIFHUNG, 5000,
                                  &answer),
              0)
        << "the main window did not take the session change, error " << GetLastError();
  }
};

// A lock also forgets what Ctrl+Z could bring back: a deleted entry's
// password, kept for the undo until then, leaves memory with the book.
TEST_F(LockedBook, LockingForgetsADeletedEntryKeptForUndo) {
  StartBook(kBook);
  TurnOn("Mz8-master-probe");
  SelectRow(0);
  LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
  ASSERT_TRUE(PumpUntil([&] { return Rows() == std::vector<std::string>{"bob"}; }, 5s));
  ASSERT_EQ(OccurrencesInMemory(Book().Handle(), "Qw7-locked-secret"), 1u)
      << "the undo keeps the deleted password once until it is forgotten";
  Focus(Gadget(Main(), pb::kSearchField));
  PressChord(VK_CONTROL, 'L');
  ASSERT_NE(WaitMasterWindow(false), nullptr) << "Ctrl+L did not lock";
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), "Qw7-locked-secret"), 0u)
      << "the deleted password, kept for the undo";
}

TEST_F(LockedBook, TurnOnRestartWrongPasswordUnlockAndLockByKey) {
  StartBook(kBook);
  TurnOn("Mz8-master-probe");
  const std::string sealed = LockedFile();
  EXPECT_EQ(sealed.rfind("PBLOCKED", 0), 0u);
  EXPECT_EQ(sealed.find("Qw7-locked-secret"), std::string::npos);
  EXPECT_EQ(sealed.find(kSecretBase64), std::string::npos);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob"}));
  CloseProgram();

  StartProcess();
  HWND window = WaitMasterWindow(false);
  ASSERT_NE(window, nullptr) << "no unlock window at start";
  TypeMaster(window, pb::kMasterField, "wrong");
  PressKey(VK_RETURN);
  WaitMessage(window, "Wrong master password.");
  UnlockAndWaitMain("Mz8-master-probe");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob"}));

  // Ctrl+L locks: the list empties, the password leaves memory.
  Focus(Gadget(Main(), pb::kSearchField));
  PressChord(VK_CONTROL, 'L');
  window = WaitMasterWindow(false);
  ASSERT_NE(window, nullptr) << "Ctrl+L did not lock";
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), "Qw7-locked-secret"), 0u);
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), "Mz8-master-probe"), 0u) << "the master password";
  UnlockAndWaitMain("Mz8-master-probe");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob"}));
}

// The lock button does what Ctrl+L does: it sets the master password, then
// locks; Escape at the unlock window, at start or after a lock, ends the
// program and writes nothing.
TEST_F(LockedBook, TheLockButtonLocksAndEscapeEndsWithZeroWritingNothing) {
  StartBook(kBook);
  TurnOn(kMaster, true);
  const std::string sealed = LockedFile();
  PressLock(true);
  ASSERT_NE(WaitMasterWindow(false), nullptr) << "the lock button did not lock";
  EXPECT_TRUE(Rows().empty());
  PressKey(VK_ESCAPE);
  ASSERT_EQ(Book().WaitExit(), 0u);
  EXPECT_EQ(LockedFile(), sealed);
  StartProcess();
  ASSERT_NE(WaitMasterWindow(false), nullptr);
  PressKey(VK_ESCAPE);
  ASSERT_EQ(Book().WaitExit(), 0u);
  EXPECT_EQ(LockedFile(), sealed);
  EXPECT_FALSE(Folder().HasRecordFile());
}

TEST_F(LockedBook, ADamagedFileIsReportedLeftAsItIsAndEndsWithOne) {
  StartBook(kBook);
  TurnOn(kMaster);
  CloseProgram();
  std::string damaged = LockedFile();
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 1);
  {
    const HANDLE file = CreateFileA(LockedPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, damaged.data(), static_cast<DWORD>(damaged.size()), &written, nullptr);
    CloseHandle(file);
  }
  StartProcess();
  Unlock(kMaster);
  const HWND box = Book().WaitMessageBox(10s);
  ASSERT_NE(box, nullptr) << "no message about the damaged file";
  EXPECT_NE(MessageTextOf(box).find("is damaged or was changed and cannot be opened"),
            std::string::npos)
      << MessageTextOf(box);
  PressOk(box);
  ASSERT_EQ(Book().WaitExit(), 1u);
  EXPECT_EQ(LockedFile(), damaged);
}

TEST_F(LockedBook, ARecordFileBesideTheLockedOneIsNamedAndLeftAlone) {
  StartBook(kBook);
  TurnOn(kMaster);
  CloseProgram();
  Folder().WriteRecordFile("YQ==\r\nYg==\r\n");
  StartProcess();
  const HWND box = Book().WaitMessageBox(10s);
  ASSERT_NE(box, nullptr) << "no word about data\\Dat.dat";
  EXPECT_NE(MessageTextOf(box).find("Dat.dat"), std::string::npos) << MessageTextOf(box);
  PressOk(box);
  ASSERT_NE(WaitMasterWindow(false), nullptr);
  PressKey(VK_ESCAPE);
  ASSERT_EQ(Book().WaitExit(), 0u);
  EXPECT_EQ(Folder().RecordFile(), "YQ==\r\nYg==\r\n");
}

// A record file that could not be read whole is never replaced by a
// locked one: its unread entries would be lost with it.
TEST_F(LockedBook, NoLockOverARecordFileNotReadWhole) {
  Folder().AddPictures();
  const std::string file = "YWxpY2U=\r\nc2VjcmV0MQ==\r\n";
  Folder().WriteRecordFile(file);
  // Another program holds the file open and shares nothing.
  const HANDLE held = CreateFileA(Folder().RecordFilePath().c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  StartProcess();
  const HWND atStart = Book().WaitMessageBox();
  if (atStart != nullptr) PressOk(atStart);
  CloseHandle(held);
  ASSERT_NE(atStart, nullptr) << "no message box at start-up";
  WaitMain();
  PressLock(false);
  const HWND box = Book().WaitMessageBox();
  ASSERT_NE(box, nullptr) << "the lock was not refused";
  EXPECT_NE(MessageTextOf(box).find("could not be read whole"), std::string::npos)
      << MessageTextOf(box);
  PressOk(box);
  EXPECT_EQ(Folder().RecordFile(), file);
  EXPECT_FALSE(HasLockedFile());
}

// Nor over one that another program changed while the book was open in a
// way that cannot be merged (a line no save writes).
TEST_F(LockedBook, NoLockOverARecordFileChangedByAnotherProgram) {
  StartBook(kBook);
  const std::string other = "b3RoZXI=\r\ncHJvZ3JhbQ==\r\nnot*Base64\r\n";
  Folder().WriteRecordFile(other);
  PressLock(false);
  const HWND box = Book().WaitMessageBox();
  ASSERT_NE(box, nullptr) << "the lock was not refused";
  EXPECT_NE(MessageTextOf(box).find("another program has changed"), std::string::npos)
      << MessageTextOf(box);
  PressOk(box);
  EXPECT_EQ(Folder().RecordFile(), other);
  EXPECT_FALSE(HasLockedFile());
}

// Ctrl+Shift+L: Ctrl and Shift held while L goes down and up.
void PressCtrlShiftL() {
  INPUT keys[6] = {};
  const WORD order[6] = {VK_CONTROL, VK_SHIFT, 'L', 'L', VK_SHIFT, VK_CONTROL};
  for (int i = 0; i < 6; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = order[i];
    keys[i].ki.dwFlags = i < 3 ? 0 : KEYEVENTF_KEYUP;
  }
  SendInput(6, keys, sizeof(INPUT));
}

TEST_F(LockedBook, ChangeThenRemoveTheMasterPassword) {
  StartBook(kBook);
  TurnOn(kMaster);
  Focus(Gadget(Main(), pb::kSearchField));
  PressCtrlShiftL();
  HWND window = WaitMasterWindow(true);
  ASSERT_NE(window, nullptr) << "Ctrl+Shift+L showed no master-password window";
  TypeMaster(window, pb::kMasterField, kChanged);
  TypeMaster(window, pb::kMasterAgainField, kChanged);
  const std::string before = LockedFile();
  PressKey(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return LockedFile() != before; }, 10s)) << "not sealed anew";
  CloseProgram();

  StartProcess();
  UnlockAndWaitMain(kChanged);
  Focus(Gadget(Main(), pb::kSearchField));
  PressCtrlShiftL();
  window = WaitMasterWindow(true);
  ASSERT_NE(window, nullptr);
  PressKey(VK_RETURN);
  const HWND box = Book().WaitMessageBox(10s);
  ASSERT_NE(box, nullptr) << "no question before the lock goes";
  EXPECT_NE(MessageTextOf(box).find("unprotected"), std::string::npos) << MessageTextOf(box);
  PressKey('Y');
  ASSERT_TRUE(PumpUntil([&] { return Folder().HasRecordFile() && !HasLockedFile(); }, 10s))
      << "the book did not go back to data\\Dat.dat";
  EXPECT_NE(Folder().RecordFile().find(kSecretBase64), std::string::npos);
}

// What locks the book by itself: time without input (shortened for the
// test through PB_LOCK_IDLE_MS) and Windows' session lock.
struct SelfLockCase {
  const char* name;
  bool idle;
};

void PrintTo(const SelfLockCase& tested, std::ostream* out) { *out << tested.name; }

class LockedBookLocks : public LockedBook, public ::testing::WithParamInterface<SelfLockCase> {};

TEST_P(LockedBookLocks, EmptyTheListWipeTheClipboardAndAskAgain) {
  // The program started next inherits the variable.  The idle time is a
  // quarter of a copied password's lifetime, so that the lock, not the
  // lifetime, is what wipes the copy below.
  if (GetParam().idle) {
    SetEnvironmentVariableA("PB_LOCK_IDLE_MS", std::to_string(pb::kPasswordLifetimeMs / 4).c_str());
  }
  StartBook(kBook);
  SetEnvironmentVariableA("PB_LOCK_IDLE_MS", nullptr);
  TurnOn(kMaster);
  const unsigned long since = ClipboardSequence();
  DoubleClick(RowPoint(0));
  ASSERT_EQ(CopiedText(since, true), "Qw7-locked-secret");
  const auto copied = std::chrono::steady_clock::now();
  if (!GetParam().idle) LockSession();
  ASSERT_NE(WaitMasterWindow(false), nullptr) << "the book did not lock";
  EXPECT_TRUE(Rows().empty());
  // At once, long before the copy's own lifetime would have wiped it.
  ASSERT_LT(std::chrono::steady_clock::now() - copied, kWipedNoSoonerThan)
      << "the book locked too late to tell its wipe from the lifetime's";
  EXPECT_FALSE(ClipboardHasFormat(nullptr)) << "the copied password stayed";
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), "Qw7-locked-secret"), 0u);
  UnlockAndWaitMain(kMaster);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob"}));
}

// A lock with the editor open: what it held is sealed while the book is
// locked (the typed password nowhere in memory, in the code page or in
// UTF-16), and the unlock opens the editor again with it, in its mode.
enum class LockWay { kIdle, kSession, kCtrlL };

struct EditorLockCase {
  const char* name;
  LockWay way;
  bool edit;  // the editor opened on the first row, else for a new entry
};

void PrintTo(const EditorLockCase& tested, std::ostream* out) { *out << tested.name; }

class EditorUnderLock : public LockedBook, public ::testing::WithParamInterface<EditorLockCase> {};

std::string Utf16Bytes(const std::string& text) {
  std::string bytes;
  for (const char c : text) bytes += {c, '\0'};
  return bytes;
}

TEST_P(EditorUnderLock, IsSealedAndOpensAgainWithWhatItHeld) {
  const EditorLockCase& c = GetParam();
  constexpr const char* kTyped = "Zp4-typed-probe";
  if (c.way == LockWay::kIdle) SetEnvironmentVariableA("PB_LOCK_IDLE_MS", "3000");
  StartBook(kBook);
  SetEnvironmentVariableA("PB_LOCK_IDLE_MS", nullptr);
  TurnOn(kMaster);
  if (c.edit) SelectRow(0);
  const HWND editor = OpenEditorWith(c.edit ? pb::kEditButton : pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND login = Gadget(editor, pb::kLoginField);
  const HWND password = Gadget(editor, pb::kPasswordField);
  if (!c.edit) TypeInto(login, "carol");
  // Into the password field with its text selected, so that typing
  // replaces it; the password itself is never read back across processes
  // (each such read leaves a copy in the program's heap).
  PressKey(VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == password; }));
  TypeText(kTyped);
  ASSERT_TRUE(PumpUntil([&] {
    return SendMessageA(password, WM_GETTEXTLENGTH, 0, 0) == static_cast<LRESULT>(strlen(kTyped));
  })) << "the password was not typed";
  switch (c.way) {
    case LockWay::kIdle:
      break;
    case LockWay::kSession:
      LockSession();
      break;
    case LockWay::kCtrlL:
      PressChord(VK_CONTROL, 'L');
      break;
  }
  ASSERT_NE(WaitMasterWindow(false), nullptr) << "the book did not lock";
  EXPECT_FALSE(IsWindow(editor)) << "the editor stayed open over the locked book";
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), kTyped), 0u) << "the typed password, in the clear";
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), Utf16Bytes(kTyped)), 0u)
      << "the typed password, in UTF-16";
  UnlockAndWaitMain(kMaster);
  const HWND again = Book().WaitEditorWindow();
  ASSERT_NE(again, nullptr) << "the editor did not open again after the unlock";
  EXPECT_EQ(TextOf(Gadget(again, pb::kLoginField)), c.edit ? "alice" : "carol");
  EXPECT_EQ(TextOf(Gadget(again, pb::kPasswordField)), kTyped);
  // In its mode: an edit replaces the first entry, an add appends one.
  PressKey(VK_RETURN);
  const std::vector<std::string> rows =
      c.edit ? std::vector<std::string>{"alice", "bob"}
             : std::vector<std::string>{"alice", "bob", "carol"};
  ASSERT_TRUE(PumpUntil([&] { return Rows() == rows; })) << ::testing::PrintToString(Rows());
  // An edit closes the editor; after an add it waits, empty, for the next.
  if (!c.edit) PressKey(VK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return IsWindow(again) == FALSE; })) << "the editor stayed open";
  const unsigned long since = ClipboardSequence();
  DoubleClick(RowPoint(c.edit ? 0 : 2));
  EXPECT_EQ(CopiedText(since, true), kTyped) << "the stored entry lacks the typed password";
}

INSTANTIATE_TEST_SUITE_P(E2E, EditorUnderLock,
                         ::testing::Values(EditorLockCase{"IdleAdd", LockWay::kIdle, false},
                                           EditorLockCase{"SessionLockEdit", LockWay::kSession,
                                                          true},
                                           EditorLockCase{"CtrlLAdd", LockWay::kCtrlL, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Windows ending the session while the editor holds an entry the book
// refuses (a login already stored): the whole book with it goes to a copy
// sealed with the master password, never in the clear, which opens as the
// book does.
TEST_F(LockedBook, ARefusedTypedEntryAtSessionEndGoesToASealedCopy) {
  StartBook(kBook);
  TurnOn(kMaster);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  TypeInto(Gadget(editor, pb::kLoginField), "alice");
  TypeInto(Gadget(editor, pb::kPasswordField), "Rv5-sealed-copy");
  SendNotifyMessageA(Main(), WM_QUERYENDSESSION, 0, 0);
  const std::string told = AnswerMessageBox(IDOK);
  SendNotifyMessageA(Main(), WM_ENDSESSION, TRUE, 0);
  ASSERT_EQ(Book().WaitExit(), 0u);
  const std::string data = Folder().Path() + "\\data\\";
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA((data + "Book.unsaved-*.locked").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE) << "no sealed copy: " << told;
  const std::string copy = found.cFileName;
  EXPECT_EQ(FindNextFileA(search, &found), FALSE) << "more than one copy";
  FindClose(search);
  EXPECT_NE(told.find("data\\" + copy), std::string::npos) << told;
  EXPECT_EQ(FindFirstFileA((data + "Dat.unsaved-*").c_str(), &found), INVALID_HANDLE_VALUE)
      << "a copy in the clear";
  // Put in place of the locked book, as the message says, it opens with
  // the master password and holds the book and the typed entry.
  ASSERT_TRUE(CopyFileA((data + copy).c_str(), LockedPath().c_str(), FALSE));
  EXPECT_EQ(LockedFile().find("Rv5-sealed-copy"), std::string::npos);
  StartProcess();
  UnlockAndWaitMain(kMaster);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob", "alice"}));
  const unsigned long since = ClipboardSequence();
  DoubleClick(RowPoint(2));
  EXPECT_EQ(CopiedText(since, true), "Rv5-sealed-copy");
}

INSTANTIATE_TEST_SUITE_P(E2E, LockedBookLocks,
                         ::testing::Values(SelfLockCase{"Idle", true},
                                           SelfLockCase{"SessionLock", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A lock that falls due while something waits for the user: what is open
// is cancelled with its safe answer (No to the question, the password
// windows closed as by their X), and the book locks at once, the locked
// file as it was.  Without a master password a session lock only closes
// the window that would set one.
enum class OpenThing { kRemoveQuestion, kStoreQuestion, kChangeWindow, kTurnOnWindow };

struct DueLockCase {
  const char* name;
  OpenThing open;
  bool idle;  // the time without input, else the session's lock
};

void PrintTo(const DueLockCase& tested, std::ostream* out) { *out << tested.name; }

class DueLock : public LockedBook, public ::testing::WithParamInterface<DueLockCase> {};

TEST_P(DueLock, CancelsWhatIsOpenAndLocks) {
  const DueLockCase& c = GetParam();
  if (c.idle) SetEnvironmentVariableA("PB_LOCK_IDLE_MS", "3000");
  StartBook(kBook);
  SetEnvironmentVariableA("PB_LOCK_IDLE_MS", nullptr);
  const std::string recordFile = Folder().RecordFile();
  if (c.open != OpenThing::kTurnOnWindow) TurnOn(kMaster);
  const std::string sealed = LockedFile();
  HWND box = nullptr;
  HWND window = nullptr;
  if (c.open == OpenThing::kStoreQuestion) {
    // Escape with a typed entry asks whether to store it; Cancel, the
    // safe answer, keeps the editor, which the lock then seals.
    const HWND editor = OpenEditorWith(pb::kAddButton);
    ASSERT_NE(editor, nullptr);
    TypeInto(Gadget(editor, pb::kLoginField), "carol");
    TypeInto(Gadget(editor, pb::kPasswordField), "Zp4-typed");
    PressKey(VK_ESCAPE);
    box = Book().WaitMessageBox(10s);
    ASSERT_NE(box, nullptr) << "no question before the typed entry goes";
  } else if (c.open == OpenThing::kTurnOnWindow) {
    PressLock(false);
  } else {
    Focus(Gadget(Main(), pb::kSearchField));
    PressCtrlShiftL();
  }
  if (c.open != OpenThing::kStoreQuestion) {
    window = WaitMasterWindow(true);
    ASSERT_NE(window, nullptr) << "no master-password window";
  }
  if (c.open == OpenThing::kRemoveQuestion) {
    PressKey(VK_RETURN);
    box = Book().WaitMessageBox(10s);
    ASSERT_NE(box, nullptr) << "no question";
  } else if (window != nullptr) {
    TypeMaster(window, pb::kMasterField, "half");
  }
  if (!c.idle) LockSession();
  if (c.open == OpenThing::kTurnOnWindow) {
    EXPECT_TRUE(PumpUntil([&] { return IsWindow(window) == FALSE; }, 10s))
        << "the window that sets the master password stayed";
    EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(Main()) != FALSE; }));
    EXPECT_FALSE(HasLockedFile());
    EXPECT_EQ(Folder().RecordFile(), recordFile);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob"}));
    return;
  }
  ASSERT_NE(WaitMasterWindow(false), nullptr) << "the book did not lock";
  if (window != nullptr) {
    EXPECT_FALSE(IsWindow(window)) << "the window that changes the master password stayed";
  }
  if (box != nullptr) {
    EXPECT_FALSE(IsWindow(box) && IsWindowVisible(box)) << "the question stayed";
  }
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), "Qw7-locked-secret"), 0u);
  EXPECT_EQ(LockedFile(), sealed) << "the locked file changed";
  EXPECT_FALSE(Folder().HasRecordFile()) << "the question was answered Yes";
  UnlockAndWaitMain(kMaster);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob"}));
  if (c.open == OpenThing::kStoreQuestion) {
    const HWND again = Book().WaitEditorWindow();
    ASSERT_NE(again, nullptr) << "the typed entry was dropped";
    EXPECT_EQ(TextOf(Gadget(again, pb::kLoginField)), "carol");
  }
}

INSTANTIATE_TEST_SUITE_P(
    E2E, DueLock,
    ::testing::Values(DueLockCase{"RemoveQuestionIdle", OpenThing::kRemoveQuestion, true},
                      DueLockCase{"RemoveQuestionSessionLock", OpenThing::kRemoveQuestion, false},
                      DueLockCase{"StoreQuestionSessionLock", OpenThing::kStoreQuestion, false},
                      DueLockCase{"ChangeWindowIdle", OpenThing::kChangeWindow, true},
                      DueLockCase{"ChangeWindowSessionLock", OpenThing::kChangeWindow, false},
                      DueLockCase{"TurnOnWindowSessionLock", OpenThing::kTurnOnWindow, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A removal that cannot write data\Dat.dat leaves the book locked as it
// was and says so: the locked file stays, Ctrl+L locks (it does not ask
// for a new master password), and the next change is sealed again.
TEST_F(LockedBook, ARemovalThatCannotWriteTheRecordFileKeepsTheLock) {
  StartBook(kBook);
  TurnOn(kMaster);
  const std::string sealed = LockedFile();
  // The save's temporary file cannot be made where a folder of its name is.
  const std::string blocker = Folder().RecordFilePath() + ".tmp";
  ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr)) << "error " << GetLastError();
  Focus(Gadget(Main(), pb::kSearchField));
  PressCtrlShiftL();
  ASSERT_NE(WaitMasterWindow(true), nullptr);
  PressKey(VK_RETURN);
  HWND box = Book().WaitMessageBox(10s);
  ASSERT_NE(box, nullptr) << "no question before the lock goes";
  PressKey('Y');
  ASSERT_TRUE(PumpUntil([&] { return IsWindow(box) == FALSE; }));
  box = Book().WaitMessageBox(10s);
  RemoveDirectoryA(blocker.c_str());
  ASSERT_NE(box, nullptr) << "the failed removal said nothing";
  EXPECT_NE(MessageTextOf(box).find("The master password was not removed"), std::string::npos)
      << MessageTextOf(box);
  EXPECT_NE(MessageTextOf(box).find("stays locked"), std::string::npos) << MessageTextOf(box);
  PressOk(box);
  EXPECT_EQ(LockedFile(), sealed);
  EXPECT_FALSE(Folder().HasRecordFile());

  Focus(Gadget(Main(), pb::kSearchField));
  PressChord(VK_CONTROL, 'L');
  ASSERT_NE(WaitMasterWindow(false), nullptr) << "Ctrl+L did not lock the book";
  EXPECT_TRUE(Rows().empty());
  UnlockAndWaitMain(kMaster);
  SelectRow(0);
  LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
  ASSERT_TRUE(PumpUntil([&] { return LockedFile() != sealed; }, 10s)) << "the delete was not sealed";
  EXPECT_FALSE(Folder().HasRecordFile()) << "the delete was written in the clear";
}

// The windows that set the master password are owned by the main window,
// which stays disabled while they are open: a click on it does nothing,
// and the keys still go to the password window.
struct SetWindowCase {
  const char* name;
  bool change;  // Ctrl+Shift+L on a locked book, else turning the lock on
};

void PrintTo(const SetWindowCase& tested, std::ostream* out) { *out << tested.name; }

class PasswordWindow : public LockedBook, public ::testing::WithParamInterface<SetWindowCase> {};

TEST_P(PasswordWindow, KeepsTheMainWindowDisabledBehindIt) {
  StartBook(kBook);
  if (GetParam().change) {
    TurnOn(kMaster);
    Focus(Gadget(Main(), pb::kSearchField));
    PressCtrlShiftL();
  } else {
    PressLock(false);
  }
  const HWND window = WaitMasterWindow(true);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindow(window, GW_OWNER), Main()) << "not owned by the main window";
  EXPECT_FALSE(IsWindowEnabled(Main())) << "the main window is enabled";
  // The search field lies outside the password window.
  LeftClick(CentreOf(Gadget(Main(), pb::kSearchField)));
  TypeMaster(window, pb::kMasterField, "typed");
  EXPECT_EQ(GetForegroundWindow(), window) << "the click took the front";
  EXPECT_EQ(TextOf(Gadget(Main(), pb::kSearchField)), "");
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return IsWindow(window) == FALSE; }));
  EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(Main()) && GetForegroundWindow() == Main(); }))
      << "the main window did not come back";
}

INSTANTIATE_TEST_SUITE_P(E2E, PasswordWindow,
                         ::testing::Values(SetWindowCase{"TurnOn", false},
                                           SetWindowCase{"Change", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A new master password the program cannot use is refused on the window:
// a letter outside the code page (never read as "no password", which
// offered the removal) and, after a warning, a short one.
TEST_F(LockedBook, ANewMasterPasswordWithAnUnusableLetterIsRefused) {
  StartBook(kBook);
  TurnOn(kMaster);
  const std::string sealed = LockedFile();
  Focus(Gadget(Main(), pb::kSearchField));
  PressCtrlShiftL();
  const HWND window = WaitMasterWindow(true);
  ASSERT_NE(window, nullptr);
  const std::wstring polish = L"\u0141\u00F3d\u017A-master";
  for (const int number : {pb::kMasterField, pb::kMasterAgainField}) {
    const HWND field = Gadget(window, number);
    if (number == pb::kMasterAgainField) PressKey(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == field; }));
    PutUnicodeOnClipboard(polish);
    PressChord(VK_CONTROL, 'V');
    ASSERT_TRUE(PumpUntil([&] { return WideTextOf(field).size() == polish.size(); }))
        << "the paste did not reach field " << number;
  }
  PressKey(VK_RETURN);
  WaitMessage(window, "Master password: unusable letter!");
  EXPECT_EQ(Book().WaitMessageBox(1s), nullptr) << "a question came up";
  EXPECT_EQ(LockedFile(), sealed);
  EXPECT_FALSE(Folder().HasRecordFile());
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return IsWindow(window) == FALSE; }));
}

TEST_F(LockedBook, AShortMasterPasswordIsWarnedOfAndTakenOnlyWhenTheUserGoesOn) {
  StartBook(kBook);
  PressLock(false);
  const HWND window = WaitMasterWindow(true);
  ASSERT_NE(window, nullptr);
  for (const WORD answer : {WORD{'N'}, WORD{'Y'}}) {
    TypeMaster(window, pb::kMasterField, "abc");
    TypeMaster(window, pb::kMasterAgainField, "abc");
    PressKey(VK_RETURN);
    const HWND box = Book().WaitMessageBox(10s);
    ASSERT_NE(box, nullptr) << "no warning of the short password";
    EXPECT_NE(MessageTextOf(box).find("only 3 characters"), std::string::npos)
        << MessageTextOf(box);
    PressKey(answer);
    ASSERT_TRUE(PumpUntil([&] { return IsWindow(box) == FALSE; }));
    if (answer == 'N') {
      WaitMessage(window, "Type a longer password twice.");
      EXPECT_FALSE(HasLockedFile());
    }
  }
  EXPECT_TRUE(PumpUntil([&] { return HasLockedFile() && !Folder().HasRecordFile(); }, 10s))
      << "Yes did not take the short password";
}

// The unlock window shows its one field only: the card under the place of
// the second field is plain.
TEST_F(LockedBook, TheUnlockWindowShowsOneField) {
  StartBook(kBook);
  TurnOn(kMaster);
  PressLock(false);
  const HWND window = WaitMasterWindow(false);
  ASSERT_NE(window, nullptr);
  DrawNow(window);
  EXPECT_TRUE(SaveScreenshot(PB_ARTIFACTS_DIR, "unlock")) << "no screenshot of the unlock window";
  const RECT box = RectOf(window);
  // The middle of where the second field's frame is on the card.
  const unsigned long pixel = ScreenPixel(box.left + 110, box.top + 100);
  const auto within = [](int a, int b) { return a - b <= 6 && b - a <= 6; };
  EXPECT_TRUE(within(GetRValue(pixel), 174) && within(GetGValue(pixel), 187) &&
              within(GetBValue(pixel), 254))
      << "the card shows RGB(" << int{GetRValue(pixel)} << ", " << int{GetGValue(pixel)} << ", "
      << int{GetBValue(pixel)} << ") where the second field was";
}

// A lock the program makes by itself leaves the front and the keyboard
// with the program the user works in, and a minimised book minimised; the
// unlock window takes the caret once the user comes back to the program.
struct QuietLockCase {
  const char* name;
  bool idle;       // the time without input, else the session's lock
  bool minimised;  // the book minimised before
  bool editor;     // the editor open (the lock closes it)
};

void PrintTo(const QuietLockCase& tested, std::ostream* out) { *out << tested.name; }

class QuietLock : public LockedBook, public ::testing::WithParamInterface<QuietLockCase> {};

TEST_P(QuietLock, LeavesTheFrontAndTheKeysWhereTheyAre) {
  const QuietLockCase& c = GetParam();
  // Long enough for the other window to take the front after the last input.
  if (c.idle) SetEnvironmentVariableA("PB_LOCK_IDLE_MS", "5000");
  StartBook(kBook);
  SetEnvironmentVariableA("PB_LOCK_IDLE_MS", nullptr);
  TurnOn(kMaster);
  if (c.editor) {
    ASSERT_NE(OpenEditorWith(pb::kAddButton), nullptr);
  }
  if (c.minimised) {
    LeftClick(CentreOf(Gadget(Main(), pb::kMinimiseButton)));
    ASSERT_TRUE(PumpUntil([&] { return IsIconic(Main()) != FALSE; })) << "not minimised";
  }
  // Another program's window, with the caret in its text field.
  const OwnedWindow other(CreateWindowExA(0, "STATIC", "other program", WS_POPUP | WS_VISIBLE, 0,
                                          0, 200, 60, nullptr, nullptr, nullptr, nullptr));
  ASSERT_NE(other.get(), nullptr);
  const HWND text = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 190,
                                    24, other, nullptr, nullptr, nullptr);
  ASSERT_NE(text, nullptr);
  SetForegroundWindow(other);
  SetFocus(text);
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other && GetFocus() == text; }))
      << "the other window did not take the front";
  ASSERT_FALSE(Rows().empty()) << "the book locked before the other window took the front";
  if (!c.idle) LockSession();
  ASSERT_TRUE(PumpUntil([&] { return Rows().empty(); }, 10s)) << "the book did not lock";
  // The keys typed now go on to the other program.
  TypeText("words");
  EXPECT_TRUE(PumpUntil([&] {
    char typed[16] = {};
    GetWindowTextA(text, typed, sizeof typed);
    return std::string(typed) == "words";
  })) << "the typing did not reach the other program";
  EXPECT_EQ(GetForegroundWindow(), other.get()) << "the lock took the front";
  EXPECT_EQ(GetFocus(), text) << "the lock took the keyboard";
  HWND window = nullptr;
  if (c.minimised) {
    EXPECT_NE(IsIconic(Main()), FALSE) << "the minimised book came up";
    for (HWND shown : Book().VisibleWindows()) {
      EXPECT_EQ(GetDlgItem(shown, pb::kMasterField), nullptr) << "an unlock window showed";
    }
    // The user brings the program back (here by starting it again).
    BookProcess second(Folder());
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.WaitExit(), 0u);
    window = WaitMasterWindow(false);
    ASSERT_NE(window, nullptr) << "no unlock window once the program came back";
  } else {
    window = WaitMasterWindow(false);
    ASSERT_NE(window, nullptr) << "no unlock window in the book's place";
    LeftClick(CentreOf(window));
  }
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == window; }))
      << "the unlock window did not come to the front";
  TypeMaster(window, pb::kMasterField, kMaster);
  PressKey(VK_RETURN);
  WaitMain();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob"}));
}

INSTANTIATE_TEST_SUITE_P(
    E2E, QuietLock,
    ::testing::Values(QuietLockCase{"IdleShown", true, false, false},
                      QuietLockCase{"SessionLockShown", false, false, false},
                      QuietLockCase{"IdleMinimised", true, true, false},
                      QuietLockCase{"SessionLockMinimised", false, true, false},
                      QuietLockCase{"SessionLockWithTheEditorOpen", false, false, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A minimised book that locks by itself stays minimised, also with no
// other program in front; the unlock window shows once it is brought back.
TEST_F(LockedBook, AMinimisedBookLockedByTimeStaysMinimised) {
  SetEnvironmentVariableA("PB_LOCK_IDLE_MS", "3000");
  StartBook(kBook);
  SetEnvironmentVariableA("PB_LOCK_IDLE_MS", nullptr);
  TurnOn(kMaster);
  LeftClick(CentreOf(Gadget(Main(), pb::kMinimiseButton)));
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(Main()) != FALSE; })) << "not minimised";
  ASSERT_TRUE(PumpUntil([&] { return Rows().empty(); }, 10s)) << "the book did not lock";
  EXPECT_FALSE(PumpUntil([&] { return WaitMasterWindow(false) != nullptr; }, 2s))
      << "an unlock window showed over the minimised book";
  EXPECT_NE(IsIconic(Main()), FALSE) << "the minimised book came up";
  BookProcess second(Folder());
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitExit(), 0u);
  const HWND window = WaitMasterWindow(false);
  ASSERT_NE(window, nullptr) << "no unlock window once the program came back";
  TypeMaster(window, pb::kMasterField, kMaster);
  PressKey(VK_RETURN);
  WaitMain();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob"}));
}

// libgcrypt's libgpg-error-0.dll comes from the program's folder only: one
// in the working folder is never loaded, also when the program's folder
// lacks it (the lock then cannot be turned on, and says so).
TEST_F(LockedBook, ALibraryInTheWorkingFolderIsNeverLoaded) {
  namespace fs = std::filesystem;
  Folder().AddPictures();
  Folder().WriteRecordFile(RecordFileOf(kBook));
  const fs::path dist = fs::path(PB_EXE_PATH).parent_path();
  const fs::path programFolder = fs::path(Folder().Path()) / "program";
  fs::create_directories(programFolder);
  fs::copy_file(PB_EXE_PATH, programFolder / "PasswordBook.exe");
  fs::copy_file(dist / "libgcrypt-20.dll", programFolder / "libgcrypt-20.dll");
  const fs::path planted = fs::path(Folder().Path()) / "libgpg-error-0.dll";
  fs::copy_file(dist / "libgpg-error-0.dll", planted);
  StartBookFrom((programFolder / "PasswordBook.exe").string(), Folder().Path());
  PressLock(false);
  const HWND window = WaitMasterWindow(true);
  ASSERT_NE(window, nullptr);
  TypeMaster(window, pb::kMasterField, kMaster);
  TypeMaster(window, pb::kMasterAgainField, kMaster);
  PressKey(VK_RETURN);
  const HWND box = Book().WaitMessageBox(10s);
  ASSERT_NE(box, nullptr) << "the lock came on with a library from the working folder";
  HMODULE modules[256] = {};
  DWORD bytes = 0;
  ASSERT_NE(EnumProcessModules(Book().Handle(), modules, sizeof modules, &bytes), 0);
  for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
    char path[MAX_PATH] = {};
    GetModuleFileNameExA(Book().Handle(), modules[i], path, MAX_PATH);
    EXPECT_NE(fs::path(path).filename().string(), "libgpg-error-0.dll") << path << " was loaded";
  }
  PressOk(box);
  EXPECT_FALSE(HasLockedFile());
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf(kBook));
}

// A master password whose locked book cannot be written (a folder stands
// where data\Book.locked would go) leaves data\Dat.dat as it was: the
// plain file goes only once the locked one is whole.
TEST_F(LockedBook, ALockThatCannotBeWrittenLeavesTheRecordFile) {
  StartBook(kBook);
  const std::string plain = Folder().RecordFile();
  ASSERT_TRUE(CreateDirectoryA(LockedPath().c_str(), nullptr)) << "error " << GetLastError();
  PressLock(false);
  const HWND window = WaitMasterWindow(true);
  ASSERT_NE(window, nullptr) << "no master-password window";
  TypeMaster(window, pb::kMasterField, kMaster);
  TypeMaster(window, pb::kMasterAgainField, kMaster);
  PressKey(VK_RETURN);
  const HWND box = Book().WaitMessageBox(15s);
  ASSERT_NE(box, nullptr) << "the failed lock said nothing";
  PressOk(box);
  EXPECT_EQ(Folder().RecordFile(), plain) << "data\\Dat.dat went with no locked book in its place";
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob"}));
  RemoveDirectoryA(LockedPath().c_str());
}

// Removing the master password when data\Dat.dat cannot be written (a
// folder stands in its place) leaves the locked book: its file is the only
// copy of the entries on disk.
TEST_F(LockedBook, ARemovalThatCannotWriteTheRecordFileKeepsTheLockedBook) {
  StartBook(kBook);
  TurnOn(kMaster);
  const std::string sealed = LockedFile();
  ASSERT_TRUE(CreateDirectoryA(Folder().RecordFilePath().c_str(), nullptr)) << "error " << GetLastError();
  Focus(Gadget(Main(), pb::kSearchField));
  PressCtrlShiftL();
  ASSERT_NE(WaitMasterWindow(true), nullptr) << "Ctrl+Shift+L showed no master-password window";
  PressKey(VK_RETURN);
  const HWND question = Book().WaitMessageBox(10s);
  ASSERT_NE(question, nullptr) << "no question before the lock goes";
  PressKey('Y');
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(question) == FALSE; })) << "the question stayed";
  const HWND failed = Book().WaitMessageBox(15s);
  ASSERT_NE(failed, nullptr) << "the failed removal said nothing";
  PressOk(failed);
  EXPECT_TRUE(HasLockedFile()) << "data\\Book.locked went though data\\Dat.dat was not written";
  EXPECT_EQ(LockedFile(), sealed);
  RemoveDirectoryA(Folder().RecordFilePath().c_str());
}

// A new master password leaves memory once the book is sealed under it:
// only the key derived from it stays.
TEST_F(LockedBook, AChangedMasterPasswordLeavesMemory) {
  StartBook(kBook);
  TurnOn(kMaster);
  Focus(Gadget(Main(), pb::kSearchField));
  PressCtrlShiftL();
  const HWND window = WaitMasterWindow(true);
  ASSERT_NE(window, nullptr) << "Ctrl+Shift+L showed no master-password window";
  TypeMaster(window, pb::kMasterField, "Kq4-changed-probe");
  TypeMaster(window, pb::kMasterAgainField, "Kq4-changed-probe");
  const std::string before = LockedFile();
  PressKey(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return LockedFile() != before; }, 10s)) << "not sealed anew";
  ASSERT_TRUE(PumpUntil([&] { return MasterWindow(true) == nullptr; })) << "the window stayed";
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), "Kq4-changed-probe"), 0u) << "the new master password";
}

// Only the session's lock locks the book: the other changes Windows tells
// of (the session unlocked, a log-on, a console connected) leave it open.
TEST_F(LockedBook, OtherSessionChangesLeaveTheBookUnlocked) {
  StartBook(kBook);
  TurnOn(kMaster);
  constexpr UINT kSessionChange = 0x02B1;
  struct Change {
    const char* name;
    WPARAM code;
  };
  constexpr Change kChanges[] = {{"console connect", 0x1}, {"logon", 0x5}, {"session unlock", 0x8}};
  for (const Change& change : kChanges) {
    DWORD_PTR answer = 0;
    ASSERT_NE(SendMessageTimeoutA(Main(), kSessionChange, change.code, 0, SMTO_ABORTIFHUNG, 5000,
                                  &answer),
              0)
        << "the main window did not take the session change, error " << GetLastError();
    EXPECT_FALSE(PumpUntil([&] { return MasterWindow(false) != nullptr; }, 1s))
        << "the book locked at a " << change.name;
    if (MasterWindow(false) != nullptr) UnlockAndWaitMain(kMaster);
  }
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob"}));
}

// Keys are input as much as the mouse is: typing for twice the idle time
// without touching the mouse keeps the book unlocked, and the lock comes
// once the typing stops.
TEST_F(LockedBook, TypingAloneKeepsTheBookUnlocked) {
  SetEnvironmentVariableA("PB_LOCK_IDLE_MS", "3000");
  StartBook(kBook);
  SetEnvironmentVariableA("PB_LOCK_IDLE_MS", nullptr);
  TurnOn(kMaster);
  const HWND search = Gadget(Main(), pb::kSearchField);
  Focus(search);
  const ULONGLONG end = GetTickCount64() + 6000;
  std::string typed;
  while (GetTickCount64() < end) {
    typed += 'q';
    PressKey('Q');
    ASSERT_TRUE(PumpUntil([&] { return TextOf(search).size() == typed.size(); }))
        << "the search field holds \"" << TextOf(search) << "\"";
    // A key every half second, a sixth of the idle time.
    ASSERT_FALSE(PumpUntil([&] { return MasterWindow(false) != nullptr; }, 500ms))
        << "the book locked after " << typed.size() << " keys typed half a second apart";
  }
  ASSERT_NE(WaitMasterWindow(false), nullptr) << "no lock once the typing stopped";
}

// The idle time starts again at an unlock: a user who comes back long after
// the lock and types the master password finds the book open, not locked
// again at once.
TEST_F(LockedBook, AnUnlockGivesTheWholeIdleTimeAgain) {
  SetEnvironmentVariableA("PB_LOCK_IDLE_MS", "3000");
  StartBook(kBook);
  SetEnvironmentVariableA("PB_LOCK_IDLE_MS", nullptr);
  TurnOn(kMaster);
  PressLock(false);
  ASSERT_NE(WaitMasterWindow(false), nullptr) << "Ctrl+L did not lock";
  // The pointer away from every window of the program, so that no motion
  // over the main window coming back counts as input.
  MoveTo(POINT{2, 2});
  // Longer than the idle time at the unlock window.
  PumpUntil([] { return false; }, 4000ms);
  const HWND window = WaitMasterWindow(false);
  ASSERT_NE(window, nullptr) << "no unlock window";
  TypeMaster(window, pb::kMasterField, kMaster);
  // Enter held down: the unlock window takes the press, and its release,
  // input of its own after the unlock, comes only once the test has looked.
  KeyDown(VK_RETURN);
  WaitMain();
  EXPECT_FALSE(PumpUntil([&] { return MasterWindow(false) != nullptr; }, 1500ms))
      << "the book locked again right after the unlock";
  KeyUp(VK_RETURN);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob"}));
}

// The key derived from the master password, as the test derives it from
// the locked file's header (salt and Argon2id cost at the offsets of the
// format), leaves memory with the lock.
TEST_F(LockedBook, TheKeyLeavesMemoryWithTheLock) {
  StartBook(kBook);
  TurnOn("Mz8-master-probe");
  const std::string file = LockedFile();
  ASSERT_GE(file.size(), 54u) << "no header";
  const auto word = [&file](std::size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(file[at + static_cast<std::size_t>(i)]);
    return value;
  };
  const pb::Argon2Cost cost{word(12), word(16), word(20)};
  const std::optional<std::string> key =
      pb::Argon2id("Mz8-master-probe", file.substr(25, 16), cost, 32);
  ASSERT_TRUE(key) << "the test could not derive the key";
  ASSERT_GE(OccurrencesInMemory(Book().Handle(), *key), 1u)
      << "the unlocked book's key is not where the test looks";
  PressLock(false);
  ASSERT_NE(WaitMasterWindow(false), nullptr) << "Ctrl+L did not lock";
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), *key), 0u) << "the key stayed behind the lock";
}

// A lock whose changes can be written neither to the locked file nor to a
// sealed copy beside it (the data folder has become a file) says so and
// leaves the book unlocked, entries and all.
TEST_F(LockedBook, ALockThatCouldKeepNoChangeLeavesTheBookUnlocked) {
  StartBook(kBook);
  TurnOn(kMaster);
  const std::string data = Folder().Path() + "\\data";
  const std::string away = Folder().Path() + "\\data-away";
  ASSERT_TRUE(MoveFileA(data.c_str(), away.c_str())) << "error " << GetLastError();
  const HANDLE blocker =
      CreateFileA(data.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(blocker, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  CloseHandle(blocker);
  SelectRow(0);
  LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
  const HWND failed = Book().WaitMessageBox(10s);
  ASSERT_NE(failed, nullptr) << "no word of the failed save";
  PressOk(failed);
  ASSERT_EQ(Rows(), std::vector<std::string>{"bob"});
  PressLock(false);
  const HWND refused = Book().WaitMessageBox(10s);
  ASSERT_NE(refused, nullptr) << "the lock said nothing";
  EXPECT_NE(MessageTextOf(refused).find("The book stays unlocked"), std::string::npos)
      << MessageTextOf(refused);
  PressOk(refused);
  EXPECT_FALSE(PumpUntil([&] { return MasterWindow(false) != nullptr; }, 2s))
      << "the book locked after saying it stays unlocked";
  EXPECT_EQ(Rows(), std::vector<std::string>{"bob"});
  DeleteFileA(data.c_str());
  MoveFileA(away.c_str(), data.c_str());
}

// Writes `bytes` to the file `path` of the test's folder.
void WriteFolderFile(const std::string& path, const std::string& bytes) {
  const HANDLE file =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path << ", error " << GetLastError();
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

bool FileThere(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Passwords of every short length, each with bytes no other text of the
// process holds (a password of one to three bytes cannot be told apart
// from other bytes of memory, so the shortest probed is four), and a long
// one.
std::vector<std::string> ShortPasswords() {
  std::vector<std::string> passwords;
  for (std::size_t length = 4; length <= 15; ++length) {
    std::string password = "\xA7\xB6" + std::to_string(length);
    while (password.size() < length) password += static_cast<char>('a' + password.size());
    passwords.push_back(password.substr(0, length));
  }
  passwords.push_back("\xA7\xB6-long-password-probe");
  return passwords;
}

// No password, however short, outlives a lock in the program's memory:
// not after the saves that sealed the book, not after the unlock that
// opened it again.
TEST_F(LockedBook, ShortPasswordsLeaveNoCopyAtALock) {
  std::vector<std::string> book;
  for (const std::string& password : ShortPasswords()) {
    book.push_back("login" + std::to_string(book.size()));
    book.push_back(password);
  }
  StartBook(book);
  TurnOn("Mz8-master-probe");
  for (int lock = 1; lock <= 2; ++lock) {
    Focus(Gadget(Main(), pb::kSearchField));
    PressChord(VK_CONTROL, 'L');
    ASSERT_NE(WaitMasterWindow(false), nullptr) << "Ctrl+L did not lock (lock " << lock << ")";
    for (const std::string& password : ShortPasswords()) {
      EXPECT_EQ(OccurrencesInMemory(Book().Handle(), password), 0u)
          << "a password of " << password.size() << " bytes after lock " << lock;
    }
    UnlockAndWaitMain("Mz8-master-probe");
  }
}

// Turning the lock on leaves nothing in the clear beside the book: an
// unsaved copy an earlier run wrote is sealed beside it, the plain one
// deleted, and the user is told.
TEST_F(LockedBook, TurningTheLockOnSealsAPlainCopyAndSaysSo) {
  Folder().AddPictures();
  Folder().WriteRecordFile("YWxpY2U=\r\nUXc3LWxvY2tlZC1zZWNyZXQ=\r\n");
  const std::string plain = Folder().Path() + "\\data\\Dat.unsaved-20260102-111111.dat";
  WriteFolderFile(plain, "Ym9i\r\nc2Vjb25kLXNlY3JldA==\r\n");
  StartProcess();
  WaitMain();
  TurnOn(kMaster);
  const HWND box = Book().WaitMessageBox(10s);
  ASSERT_NE(box, nullptr) << "nothing said of the sealed copy";
  EXPECT_NE(MessageTextOf(box).find("data\\Dat.unsaved-20260102-111111.locked"),
            std::string::npos)
      << MessageTextOf(box);
  PressOk(box);
  EXPECT_FALSE(FileThere(plain)) << "the plain copy stayed";
  EXPECT_TRUE(FileThere(Folder().Path() + "\\data\\Dat.unsaved-20260102-111111.locked"));
}

// A locked start removes a temporary file a removal cut off while writing
// data\Dat.dat left with the whole book in the clear; an empty locked file
// is told before any password is asked.
TEST_F(LockedBook, ALockedStartRemovesTheTemporaryFileAndTellsAnEmptyFile) {
  StartBook(kBook);
  TurnOn(kMaster);
  CloseProgram();
  const std::string leftover = Folder().RecordFilePath() + ".tmp";
  WriteFolderFile(leftover, "YWxpY2U=\r\nUXc3LWxvY2tlZC1zZWNyZXQ=\r\n");
  StartProcess();
  ASSERT_NE(WaitMasterWindow(false), nullptr);
  EXPECT_FALSE(FileThere(leftover)) << "the book stayed in the clear beside the lock";
  PressKey(VK_ESCAPE);
  ASSERT_EQ(Book().WaitExit(), 0u);

  WriteFolderFile(LockedPath(), "");
  StartProcess();
  const HWND box = Book().WaitMessageBox(10s);
  ASSERT_NE(box, nullptr) << "nothing said of the empty file";
  EXPECT_NE(MessageTextOf(box).find("it is empty (0 bytes)"), std::string::npos)
      << MessageTextOf(box);
  EXPECT_EQ(WaitMasterWindow(false), nullptr) << "a password was asked for an empty file";
  PressOk(box);
  ASSERT_EQ(Book().WaitExit(), 1u);
}

// A program that holds data\Dat.dat open while the master password is
// typed keeps it from going: the user is told at once, with its name.
TEST_F(LockedBook, ARecordFileThatCannotGoIsNamedAtOnce) {
  StartBook(kBook);
  PressLock(false);
  const HWND window = WaitMasterWindow(true);
  ASSERT_NE(window, nullptr) << "no master-password window";
  const HANDLE held = CreateFileA(Folder().RecordFilePath().c_str(), GENERIC_READ,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  TypeMaster(window, pb::kMasterField, kMaster);
  TypeMaster(window, pb::kMasterAgainField, kMaster);
  PressKey(VK_RETURN);
  const HWND box = Book().WaitMessageBox(15s);
  CloseHandle(held);
  ASSERT_NE(box, nullptr) << "nothing said of the record file left in the clear";
  EXPECT_NE(MessageTextOf(box).find("could not be deleted"), std::string::npos)
      << MessageTextOf(box);
  EXPECT_NE(MessageTextOf(box).find("data\\Dat.dat"), std::string::npos) << MessageTextOf(box);
  PressOk(box);
  EXPECT_TRUE(HasLockedFile());
}

// A start that finds no book but copies of unsaved changes names them.
TEST_F(LockedBook, AStartWithNoBookNamesTheUnsavedCopies) {
  Folder().AddPictures();
  WriteFolderFile(Folder().Path() + "\\data\\Book.unsaved-20260103-121212.locked", "PBLOCKED");
  StartProcess();
  const HWND box = Book().WaitMessageBox(10s);
  ASSERT_NE(box, nullptr) << "nothing said of the copy";
  EXPECT_NE(MessageTextOf(box).find("data\\Book.unsaved-20260103-121212.locked"),
            std::string::npos)
      << MessageTextOf(box);
  PressOk(box);
  WaitMain();
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace tktest
