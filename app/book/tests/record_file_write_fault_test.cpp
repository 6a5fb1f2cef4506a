// A save whose write stops short, whose write fails or whose flush fails
// leaves the record file as it was: its temporary file is never moved over
// it.  The failures are injected by pointing this program's own import
// slots for WriteFile and FlushFileBuffers at stand-ins for the save, which
// is why these cases have a test program of their own.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

// The program's import slots, as the linker names them (stdcall names with
// their argument bytes).
extern "C" void* g_writeFileSlot __asm__("__imp__WriteFile@20");
extern "C" void* g_flushFileBuffersSlot __asm__("__imp__FlushFileBuffers@4");

namespace tktest {
namespace {

using WriteFileCall = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
using FlushCall = BOOL(WINAPI*)(HANDLE);

WriteFileCall g_realWriteFile = nullptr;

// Writes everything but reports one byte less, as a full disk does.
BOOL WINAPI ShortWrite(HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written, LPOVERLAPPED at) {
  const BOOL done = g_realWriteFile(file, bytes, size, written, at);
  if (done != FALSE && written != nullptr && *written > 0) --*written;
  return done;
}

BOOL WINAPI FailedWrite(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) {
  if (written != nullptr) *written = 0;
  SetLastError(ERROR_WRITE_FAULT);
  return FALSE;
}

// The bytes are written; only the flush to the disk fails.
BOOL WINAPI FailedFlush(HANDLE) {
  SetLastError(ERROR_IO_DEVICE);
  return FALSE;
}

// Points an import slot at `replacement` until the object goes.
class SlotSwap {
 public:
  SlotSwap(void*& slot, void* replacement) : slot_(slot), original_(slot) { Put(replacement); }
  ~SlotSwap() { Put(original_); }
  SlotSwap(const SlotSwap&) = delete;
  SlotSwap& operator=(const SlotSwap&) = delete;

 private:
  void Put(void* value) {
    DWORD protection = 0;
    VirtualProtect(&slot_, sizeof slot_, PAGE_READWRITE, &protection);
    slot_ = value;
    VirtualProtect(&slot_, sizeof slot_, protection, &protection);
  }
  void*& slot_;
  void* original_;
};

struct WriteFaultCase {
  const char* name;
  void*& slot;
  void* replacement;
  DWORD error;  // what the save reports
};

void PrintTo(const WriteFaultCase& c, std::ostream* os) { *os << c.name; }

const WriteFaultCase kWriteFaultCases[] = {
    {"ShortWrite", g_writeFileSlot, reinterpret_cast<void*>(&ShortWrite), ERROR_DISK_FULL},
    {"FailedWrite", g_writeFileSlot, reinterpret_cast<void*>(&FailedWrite), ERROR_WRITE_FAULT},
    {"FailedFlush", g_flushFileBuffersSlot, reinterpret_cast<void*>(&FailedFlush), ERROR_IO_DEVICE},
};

class WriteFaultTest : public RecordBookTest, public ::testing::WithParamInterface<WriteFaultCase> {};

TEST_P(WriteFaultTest, LeavesTheRecordFileAndRemovesTheTemporaryFile) {
  const WriteFaultCase& c = GetParam();
  const std::string old = RecordFileOf({{"a", "b"}});
  WriteBytes(RecordPath(), old);
  pb::LoadRecordFile();
  g_realWriteFile = reinterpret_cast<WriteFileCall>(g_writeFileSlot);
  {
    const SlotSwap swap(c.slot, c.replacement);
    Tell(pb::AddEntry("c", "d"));
  }
  ASSERT_EQ(Failures().size(), 1u) << "the failed save must be reported once";
  EXPECT_EQ(Failures()[0].error, c.error) << Failures()[0].message;
  EXPECT_EQ(ReadBytes(RecordPath()), old) << "the temporary file replaced the record file";
  EXPECT_FALSE(Exists(TemporaryPath())) << "a failed save removes its temporary file";

  Tell(pb::AddEntry("e", "f"));
  EXPECT_EQ(Failures().size(), 1u) << "the next save must succeed";
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"a", "b"}, {"c", "d"}, {"e", "f"}}));
}

// At the end, the copy beside the record file fails the same way: the
// part of it that was written goes, rather than stay as a copy that lacks
// entries, and the end is told that the book went nowhere.
TEST_P(WriteFaultTest, AnUnsavedCopyThatCannotBeWrittenWholeIsRemoved) {
  const WriteFaultCase& c = GetParam();
  WriteBytes(RecordPath(), RecordFileOf({{"a", "b"}}));
  pb::LoadRecordFile();
  g_realWriteFile = reinterpret_cast<WriteFileCall>(g_writeFileSlot);
  pb::ExitSave kept;
  {
    const SlotSwap swap(c.slot, c.replacement);
    Tell(pb::AddEntry("c", "d"));
    kept = pb::SaveBeforeExit();
  }
  EXPECT_EQ(kept.kind, pb::ExitSave::kNowhere);
  EXPECT_EQ(kept.error, c.error);
  for (const auto& item : std::filesystem::directory_iterator(folder() / "data")) {
    EXPECT_NE(item.path().filename().string().rfind("Dat.unsaved-", 0), 0u)
        << item.path().filename().string() << " was left behind";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFaultTest, ::testing::ValuesIn(kWriteFaultCases), CaseName());

}  // namespace
}  // namespace tktest
