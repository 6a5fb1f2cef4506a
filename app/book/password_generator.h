#pragma once
// Random passwords for the editor's random button.

#include <string>

namespace pb {

// 15 characters, each drawn uniformly from the 62 characters 0-9, A-Z and
// a-z with the system's cryptographic random source; "" when that source
// fails.  The source (bcrypt.dll) is loaded by the first call, not at
// start-up, and kept.
std::string GeneratePassword();

// True once a GeneratePassword call has loaded the random source.
bool RandomSourceLoaded();

}  // namespace pb
