#include "toolkit/testing/message_sequence.h"

#include <cstdio>

#include "toolkit/testing/message_names.h"

namespace tktest {
namespace {

std::string Row(size_t index, const MessageRow& row) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%4zu: %-22s wParam 0x%08lx lParam 0x%08lx hwnd %p%s\n", index,
                MessageName(row.message).c_str(), static_cast<unsigned long>(row.wParam),
                static_cast<unsigned long>(row.lParam), static_cast<void*>(row.window),
                (row.flags & kOptional) != 0 ? " (optional)" : "");
  return buffer;
}

bool Matches(const MessageRow& seen, const MessageRow& expected) {
  return seen.message == expected.message &&
         ((expected.flags & kAnyWParam) != 0 || seen.wParam == expected.wParam) &&
         ((expected.flags & kAnyLParam) != 0 || seen.lParam == expected.lParam) &&
         ((expected.flags & kAnyWindow) != 0 || expected.window == nullptr || seen.window == expected.window);
}

}  // namespace

std::string DumpSequence(std::span<const MessageRow> rows) {
  std::string text;
  for (size_t i = 0; i < rows.size(); ++i) {
    text += Row(i, rows[i]);
  }
  return rows.empty() ? "     (none)\n" : text;
}

::testing::AssertionResult OkSequence(std::span<const MessageRow> seen,
                                      std::span<const MessageRow> expected) {
  size_t s = 0;
  size_t e = 0;
  while (e < expected.size()) {
    if (s < seen.size() && Matches(seen[s], expected[e])) {
      ++s;
      ++e;
    } else if ((expected[e].flags & kOptional) != 0) {
      ++e;
    } else {
      break;
    }
  }
  if (s == seen.size() && e == expected.size()) {
    return ::testing::AssertionSuccess();
  }
  std::string problem;
  if (e < expected.size()) {
    problem =
        "expected row " + std::to_string(e) + " (" + MessageName(expected[e].message) + ") " +
        (s < seen.size() ? "but saw row " + std::to_string(s) + " (" + MessageName(seen[s].message) + ")"
                         : "but the sequence ended");
  } else {
    problem = "unexpected extra row " + std::to_string(s) + " (" + MessageName(seen[s].message) + ")";
  }
  return ::testing::AssertionFailure() << "message sequence differs: " << problem << "\nexpected:\n"
                                       << DumpSequence(expected) << "seen:\n"
                                       << DumpSequence(seen);
}

}  // namespace tktest
