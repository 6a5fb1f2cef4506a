#pragma once
// The cryptography of the locked book: Argon2id key derivation by the
// Argon2 reference library (its lanes on threads of its own), and, one
// call into libgcrypt each (gcrypt_api.h), AES-256-GCM sealing and
// opening, SHA-256 and random bytes.  Every result is nothing when the
// library is missing or refuses.  Secret inputs are only read; secret
// results belong to the caller, who wipes them (toolkit/base/secret_wipe.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/book/lock/argon2_cost.h"

namespace pb {

inline constexpr std::size_t kGcmKeySize = 32;
inline constexpr std::size_t kGcmNonceSize = 12;
inline constexpr std::size_t kGcmTagSize = 16;
inline constexpr std::size_t kSha256Size = 32;


// Argon2id of `password` and `salt` (with the optional `secret` and
// `associated` inputs of RFC 9106), `length` bytes of tag; the lanes run
// on threads of their own, as many at once as there are processors.
Argon2Result DeriveArgon2id(std::string_view password, std::string_view salt,
                            const Argon2Cost& cost, std::size_t length,
                            std::string_view secret = {}, std::string_view associated = {});
// The same, the tag alone.
std::optional<std::string> Argon2id(std::string_view password, std::string_view salt,
                                    const Argon2Cost& cost, std::size_t length,
                                    std::string_view secret = {},
                                    std::string_view associated = {});

// Runs `derive` (one whole derivation) and returns once it is done.  The
// default runs it on the calling thread; a program with a window sets one
// that runs it on another thread and keeps the window answering meanwhile.
using DerivationRunner = void (*)(const std::function<void()>& derive);
// Sets the runner of every later derivation; null puts the default back.
void SetDerivationRunner(DerivationRunner runner);

// AES-256-GCM: `plain` sealed under `key` (kGcmKeySize bytes) and `nonce`
// (kGcmNonceSize bytes), `associated` bound in; the cipher text followed
// by its kGcmTagSize-byte tag.
std::optional<std::string> SealGcm(std::string_view key, std::string_view nonce,
                                   std::string_view associated, std::string_view plain);
// The plain text of `sealed` (cipher text, then tag) when its tag holds
// under `key`, `nonce` and `associated`; nothing when it does not.
std::optional<std::string> OpenGcm(std::string_view key, std::string_view nonce,
                                   std::string_view associated, std::string_view sealed);

// SHA-256 of `bytes`.
std::optional<std::string> Sha256(std::string_view bytes);

// `count` bytes from libgcrypt's strong random generator.
std::optional<std::string> RandomBytes(std::size_t count);

}  // namespace pb
