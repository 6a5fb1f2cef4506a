#pragma once
// Screen pixels and screenshots of the whole screen as PNG files, kept as
// test artifacts.

#include <string>

namespace tktest {

// The colour of one screen pixel, as the user sees it.
unsigned long ScreenPixel(long x, long y);

// Has the window and its gadgets draw themselves now, as an uncovered
// window would (the program's own paint handlers, answered before this
// returns), so that a screenshot shows it whole.
void DrawNow(void* window);

// Saves the screen to <folder>\<name>.png, making the folder if needed;
// false when it failed.
bool SaveScreenshot(const std::string& folder, const std::string& name);

}  // namespace tktest
