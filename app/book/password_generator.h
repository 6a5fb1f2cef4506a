#pragma once
// Random passwords for the editor's random button.

#include <string>

// 15 characters, each drawn uniformly from the 62 characters 0-9, A-Z and
// a-z with the system's cryptographic random source; "" when that source
// fails.
std::string GeneratePassword();
