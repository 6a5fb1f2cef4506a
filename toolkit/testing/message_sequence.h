#pragma once
// Message sequences as data: rows a window procedure saw, compared with a
// table of expected rows; a mismatch prints both tables with message names.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "toolkit/base/win.h"

namespace tktest {

// What an expected row leaves unchecked.
enum RowFlags : unsigned {
  kExact = 0,
  kAnyWParam = 1u << 0,
  kAnyLParam = 1u << 1,
  kAnyParams = kAnyWParam | kAnyLParam,
  kAnyWindow = 1u << 2,
  // The row may be missing from what was seen.
  kOptional = 1u << 3,
};

struct MessageRow {
  UINT message;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  unsigned flags = kExact;
  HWND window = nullptr;  // checked unless kAnyWindow or null
};

// One table row per line: "  2: WM_COMMAND  wParam 0x7  lParam 0x1234  hwnd 0x...".
std::string DumpSequence(std::span<const MessageRow> rows);

// Success when `seen` matches `expected` row by row (optional rows may be
// skipped); otherwise a failure naming the first differing row, with both tables.
::testing::AssertionResult OkSequence(std::span<const MessageRow> seen, std::span<const MessageRow> expected);

// A growing list of rows, for recorders (window procedures, callbacks).
class MessageLog {
 public:
  void Add(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    rows_.push_back(MessageRow{message, wParam, lParam, kExact, window});
  }
  void Clear() { rows_.clear(); }
  const std::vector<MessageRow>& Rows() const { return rows_; }

 private:
  std::vector<MessageRow> rows_;
};

}  // namespace tktest
