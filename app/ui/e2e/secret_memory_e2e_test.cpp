// What a program reading this one's memory from outside finds of a
// password once the program is done with it: a deleted entry's password
// once, kept for Ctrl+Z, and nothing once that step is forgotten, also
// after it was copied and wiped from the clipboard; no Base64 text of any
// entry after a save.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/book/undo_history.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/process_memory.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/clipboard_probe.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

using namespace std::chrono_literals;

constexpr const char* kGone = "Kx9-memory-probe-gone";
constexpr const char* kGoneBase64 = "S3g5LW1lbW9yeS1wcm9iZS1nb25l";
constexpr const char* kKeptBase64 = "VmI0LW1lbW9yeS1wcm9iZS1rZXB0";
// Undo keeps this many deletes; one more forgets the oldest.
constexpr int kUndoSteps = static_cast<int>(pb::kUndoDepth);

// The probed entries and, after them, one to delete for each undo step.
std::vector<std::string> ProbedBook() {
  std::vector<std::string> book{"first", kGone, "second", "Vb4-memory-probe-kept"};
  for (int n = 0; n < kUndoSteps; ++n) {
    book.push_back("filler" + std::to_string(n));
    book.push_back("filler-password-" + std::to_string(n));
  }
  return book;
}

struct MemoryCase {
  const char* name;
  bool copyFirst;  // the password is copied and wiped before the delete
};

void PrintTo(const MemoryCase& tested, std::ostream* out) { *out << tested.name; }

class SecretMemory : public ProgramTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(SecretMemory, ADeletedPasswordAndTheSavedTextsLeaveNoCopy) {
  StartBook(ProbedBook());
  if (GetParam().copyFirst) {
    const unsigned long since = ClipboardSequence();
    DoubleClick(RowPoint(0));
    ASSERT_EQ(CopiedText(since, true), kGone);
    ASSERT_TRUE(PumpUntil([] { return !ClipboardHasFormat(nullptr); }, kWipeDeadline))
        << "the password stayed on the clipboard";
  }
  SelectRow(0);
  LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
  ASSERT_TRUE(PumpUntil([&] { return Folder().RecordFile().find(kGoneBase64) == std::string::npos; },
                        5s))
      << "the delete was not saved";
  ASSERT_TRUE(PumpUntil([&] { return Rows().size() == 1u + kUndoSteps; }, 5s));
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), kGone), 1u)
      << "the deleted password, kept once so that Ctrl+Z can bring it back";
  // Deleting every filler pushes the first delete out of the undo.
  for (int n = 0; n < kUndoSteps; ++n) {
    SelectRow(1);
    LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
    ASSERT_TRUE(PumpUntil([&] { return Rows().size() == 1u + kUndoSteps - (n + 1); }, 5s))
        << "delete " << n + 1 << " of the fillers";
  }
  ASSERT_TRUE(PumpUntil([&] { return Rows() == std::vector<std::string>{"second"}; }, 5s));
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), kGone), 0u)
      << "the deleted password, once its undo step is forgotten";
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), kGoneBase64), 0u)
      << "the deleted password's file text";
  EXPECT_EQ(OccurrencesInMemory(Book().Handle(), kKeptBase64), 0u)
      << "the kept password's file text, read at start and written by the save";
}

INSTANTIATE_TEST_SUITE_P(Cases, SecretMemory,
                         ::testing::Values(MemoryCase{"Deleted", false},
                                           MemoryCase{"CopiedWipedDeleted", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tktest
