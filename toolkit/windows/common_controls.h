#pragma once
// The common controls library is loaded once at process start, before any
// code of the program runs, so that every control class is there.

namespace tk {

// True when the start-up load ran (it runs before main).
bool CommonControlsLoadedAtStart();

}  // namespace tk
