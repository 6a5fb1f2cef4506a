#pragma once
// Screenshots of the whole screen as PNG files, kept as test artifacts.

#include <string>

namespace e2e {

// Saves the screen to <artifacts>\<name>.png; false when it failed.
bool SaveScreenshot(const std::string& name);

}  // namespace e2e
