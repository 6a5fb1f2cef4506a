#pragma once
// A long session: what 1,000 editor openings and closings, and 1,000 adds
// and deletes, do to the working set, and how long the editor takes to open.

#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/sample_book.h"

namespace bench {

struct SessionResults {
  int cycles = 0;
  // The real PasswordBook.exe, driven by real mouse input: its working set
  // after a first opening and closing, and after `cycles` more.
  double editorBeforeMb = 0;
  double editorAfterMb = 0;
  Summary editorOpening;  // ms from the press on the add button to the complete editor
  // Inside this process on the program's own code and real gadgets: its
  // working set after a first add and delete, and after `cycles` more.
  double bookBeforeMb = 0;
  double bookAfterMb = 0;
  std::string problem;  // what went wrong first, "" when every step held
};

// Opens and closes the editor of PasswordBook.exe `cycles` times, the
// program started in `folder` (which holds data\ with the pictures and the
// record file of the book).
void MeasureEditorSession(const std::string& program, const std::string& folder, int cycles,
                          SessionResults& results);

}  // namespace bench
