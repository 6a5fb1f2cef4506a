#pragma once
// Argon2id (RFC 9106, version 0x13) computed here, its compression with
// SSE2 and its lanes on threads of their own; libgcrypt gives the BLAKE2b
// hashes around it.  In a 32-bit process libgcrypt's own Argon2 does its
// 64-bit arithmetic in pairs of 32-bit registers and takes about twice as
// long; the answers are the same to the bit (the tests compare them).

#include <cstddef>
#include <string_view>

#include "app/book/lock/argon2_cost.h"
#include "app/book/lock/gcrypt_api.h"

namespace pb {

// Whether the processor has SSE2 (every x86 processor since 2004;
// Windows 8 and later ask for it).
bool HasSse2();

// Whether Argon2idSse2 makes tags of `length` bytes: those whose last
// BLAKE2b has a length libgcrypt offers (32 and 64 bytes).
bool Sse2TagLength(std::size_t length);

// Argon2id of `password` and `salt` (with RFC 9106's optional `secret`
// and `associated` inputs), `length` bytes of tag, on a processor with
// SSE2; `length` as Sse2TagLength allows.  No tag for a cost RFC 9106
// does not allow (no lane, no pass, less than 8 KiB per lane); outOfMemory
// when the memory the cost asks for could not be had.  The memory is wiped
// before it goes.
Argon2Result Argon2idSse2(const GcryptApi& api, std::string_view password, std::string_view salt,
                          const Argon2Cost& cost, std::size_t length, std::string_view secret,
                          std::string_view associated);

}  // namespace pb
