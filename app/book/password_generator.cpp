#include "app/book/password_generator.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "toolkit/base/win.h"
// bcrypt.h relies on the types that <windows.h> defines.
#include <bcrypt.h>

namespace {

constexpr std::string_view kAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kLength = 15;
// Random bytes of this value or more are thrown away: below it every
// character of the alphabet has exactly four byte values (248 = 4 x 62), so
// the remainder picks each one with the same chance.
constexpr unsigned kAcceptedBytes = 256 - 256 % kAlphabet.size();

}  // namespace

std::string GeneratePassword() {
  std::string password;
  uint8_t pool[32];
  while (password.size() < kLength) {
    if (!BCRYPT_SUCCESS(
            BCryptGenRandom(nullptr, pool, sizeof pool, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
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
