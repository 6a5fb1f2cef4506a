// What a locked file's cost does to the real program: a key that takes
// long to derive leaves the unlock window answering and saying that it is
// working, then the book shows; a file whose key needs more memory than
// the program takes is told as such and left as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/book/lock/locked_format.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "app/ui/lock/derivation_worker.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kBook{"alice", "Qw7-costly-secret", "bob", "second-secret"};
constexpr const char* kMaster = "Mz8-cost-probe";

class LockCost : public ProgramTest {
 protected:
  std::string LockedPath() { return Folder().Path() + "\\data\\Book.locked"; }
  // The folder with the pictures and `bytes` as data\Book.locked.
  void PrepareLocked(const std::string& bytes) {
    Folder().AddPictures();
    const HANDLE file = CreateFileA(LockedPath().c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size());
  }
  std::string Locked() {
    std::string bytes;
    const HANDLE file = CreateFileA(LockedPath().c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char block[4096];
    DWORD read = 0;
    while (ReadFile(file, block, sizeof block, &read, nullptr) != 0 && read > 0) {
      bytes.append(block, read);
    }
    CloseHandle(file);
    return bytes;
  }
  // Starts the program, types the master password into its unlock window
  // and presses Enter; the window then.
  HWND StartAndUnlock() {
    StartProcess();
    HWND window = nullptr;
    PumpUntil([&] {
      for (HWND shown : Book().VisibleWindows()) {
        if (GetDlgItem(shown, pb::kMasterField) != nullptr &&
            (GetWindowLongA(shown, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) {
          window = shown;
        }
      }
      return window != nullptr;
    }, 10s);
    if (window == nullptr) {
      ADD_FAILURE() << "no unlock window";
      return nullptr;
    }
    const HWND field = GetDlgItem(window, pb::kMasterField);
    EXPECT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == field; }));
    TypeText(kMaster);
    EXPECT_TRUE(PumpUntil([&] {
      return SendMessageA(field, WM_GETTEXTLENGTH, 0, 0) ==
             static_cast<LRESULT>(std::string(kMaster).size());
    }));
    PressKey(VK_RETURN);
    return window;
  }
};

std::string Sealed(const pb::Argon2Cost& cost) {
  const std::optional<pb::LockKey> key = pb::NewLockKey(kMaster, cost);
  EXPECT_TRUE(key) << "no key at " << cost.memoryKiB << " KiB";
  return key ? pb::SealBook(tk::SecretTexts(kBook.begin(), kBook.end()), *key).value_or("") : "";
}

// 256 MiB and 8 passes take a second or more here: long enough to see the
// window at work, and no cost below the default, so no second derivation.
TEST_F(LockCost, ASlowKeyLeavesTheUnlockWindowAnsweringAndSayingItIsWorking) {
  PrepareLocked(Sealed({256 * 1024, 8, 4}));
  const HWND window = StartAndUnlock();
  ASSERT_NE(window, nullptr);
  const HWND line = GetDlgItem(window, pb::kMasterMessageLine);
  DWORD_PTR answer = 0;
  ASSERT_TRUE(PumpUntil([&] {
    char text[128] = {};
    return SendMessageTimeoutA(line, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                               SMTO_ABORTIFHUNG, 500, &answer) != 0 &&
           std::string(text) == pb::kDerivingKey;
  }, 10s)) << "the unlock window never said it was working";
  EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer), 0)
      << "the unlock window does not answer while the key is derived";
  WaitMain();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob"}));
}

// The header asks for 768 MiB, its check made anew: the file is whole,
// but no 32-bit process has that much in one piece.
TEST_F(LockCost, AKeyNeedingMoreMemoryThanTheProgramTakesIsToldSoAndTheFileLeftAlone) {
  std::string file = Sealed({64, 1, 1});
  ASSERT_FALSE(file.empty());
  file.resize(file.size() - pb::kSha256Size);
  const uint32_t memory = 768 * 1024;
  for (int i = 0; i < 4; ++i) file[12 + i] = static_cast<char>((memory >> (8 * i)) & 0xFF);
  file += pb::Sha256(file).value_or("");
  PrepareLocked(file);
  ASSERT_NE(StartAndUnlock(), nullptr);
  const HWND box = Book().WaitMessageBox(10s);
  ASSERT_NE(box, nullptr) << "no message about the file's cost";
  const std::string most = std::to_string(pb::kMostDerivableMemoryKiB / 1024) + " MiB at most";
  EXPECT_NE(MessageTextOf(box).find("more memory than Password Book can take (" + most + ")"),
            std::string::npos)
      << MessageTextOf(box);
  PressOk(box);
  ASSERT_EQ(Book().WaitExit(), 1u);
  EXPECT_EQ(Locked(), file);
}

}  // namespace
}  // namespace tktest
