#pragma once
// The one place that brings in <windows.h>.  The toolkit speaks ANSI, so
// code calls the ...A functions by their explicit names.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
