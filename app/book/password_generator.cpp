#include "app/book/password_generator.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "toolkit/base/win_system.h"
// bcrypt.h relies on the system's types, which come first.
#include <bcrypt.h>

namespace pb {

namespace {

constexpr std::string_view kAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kLength = 15;
// Random bytes of this value or more are thrown away: below it every
// character of the alphabet has exactly four byte values (248 = 4 x 62), so
// the remainder picks each one with the same chance.
constexpr unsigned kAcceptedBytes = 256 - 256 % kAlphabet.size();

using GenRandom = NTSTATUS(WINAPI*)(BCRYPT_ALG_HANDLE, PUCHAR, ULONG, ULONG);

// Under Wine bcrypt.dll brings a TLS library with it, which costs start-up
// time and a few MB: most runs never generate a password, so the DLL is
// loaded on the first one.  Null when it cannot be loaded.
GenRandom& LoadedGenRandom() {
  static GenRandom function = nullptr;
  return function;
}

GenRandom RandomSource() {
  GenRandom& function = LoadedGenRandom();
  if (function == nullptr) {
    if (const HMODULE library = LoadLibraryA("bcrypt.dll")) {
      function = reinterpret_cast<GenRandom>(
          reinterpret_cast<void*>(GetProcAddress(library, "BCryptGenRandom")));
    }
  }
  return function;
}

}  // namespace

bool RandomSourceLoaded() { return LoadedGenRandom() != nullptr; }

std::string GeneratePassword() {
  const GenRandom genRandom = RandomSource();
  if (genRandom == nullptr) return {};
  std::string password;
  uint8_t pool[32];
  while (password.size() < kLength) {
    if (!BCRYPT_SUCCESS(genRandom(nullptr, pool, sizeof pool, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
      return {};
    }
    for (const uint8_t byte : pool) {
      if (byte < kAcceptedBytes && password.size() < kLength) {
        password += kAlphabet[byte % kAlphabet.size()];
      }
    }
  }
  return password;
}

}  // namespace pb
