#pragma once
// What an Argon2id derivation is asked for and what it gives
// (lock_crypto.h).

#include <cstdint>
#include <optional>
#include <string>

namespace pb {

// Argon2id (RFC 9106) cost: memory in KiB, passes over it, lanes.
struct Argon2Cost {
  uint32_t memoryKiB = 0;
  uint32_t passes = 0;
  uint32_t lanes = 0;
  bool operator==(const Argon2Cost&) const = default;
};

// What a derivation gave: the tag, or why there is none.
struct Argon2Result {
  std::optional<std::string> tag;  // the caller wipes it
  bool outOfMemory = false;        // the memory the cost asks for could not be had
};

}  // namespace pb
