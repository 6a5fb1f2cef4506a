#pragma once
// The locked book's file: the entries sealed under a key derived from the
// master password.  Pure bytes in, bytes out; reading and writing the file
// itself is the caller's.
//
// Layout, numbers little-endian:
//   header   "PBLOCKED" (8 bytes), format version (2 bytes, 1), key
//            derivation (1 byte, 1 = Argon2id), cipher (1 byte,
//            1 = AES-256-GCM), Argon2id memory in KiB, passes and lanes
//            (4 bytes each), salt length (1 byte, 16) and salt, nonce
//            length (1 byte, 12) and nonce
//   sealed   the entries, sealed with AES-256-GCM under the key, the whole
//            header as associated data, then the 16-byte tag
//   check    SHA-256 of everything before it
// The entries, before sealing: for each text (login, password, login, ...)
// its length (4 bytes) and its bytes.
//
// The check tells a damaged file from a wrong password: any change of a
// byte breaks it before any key is derived.  A file whose check holds but
// whose tag does not was sealed under another key: a wrong password, or a
// change made by someone who computed the check anew, which opens nothing
// either.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/book/lock/lock_crypto.h"
#include "toolkit/base/secret_wipe.h"

namespace pb {

inline constexpr char kLockedMark[8] = {'P', 'B', 'L', 'O', 'C', 'K', 'E', 'D'};
inline constexpr uint16_t kLockedVersion = 1;
inline constexpr uint8_t kKdfArgon2id = 1;
inline constexpr uint8_t kCipherAes256Gcm = 1;
inline constexpr std::size_t kLockSaltSize = 16;
// Header bytes: mark, version, two ids, three costs, two lengths, salt, nonce.
inline constexpr std::size_t kLockedHeaderSize =
    8 + 2 + 1 + 1 + 12 + 1 + kLockSaltSize + 1 + kGcmNonceSize;

// The cost a new lock gets: 64 MiB, 3 passes, 4 lanes.
inline constexpr Argon2Cost kDefaultLockCost{64 * 1024, 3, 4};
// The most a file may ask for, so that a damaged or hostile header cannot
// make the program take all memory or run for hours: 1 GiB, 64 passes,
// 64 lanes; and the least Argon2 allows (8 KiB per lane, 1 pass).
inline constexpr Argon2Cost kMostLockCost{1024 * 1024, 64, 64};

// The largest file the program reads as a locked book: 256 MiB, some ten
// times what a million entries take.  A larger file is told as too large
// before it is read, so that its size cannot make the 32-bit program run
// out of memory.
inline constexpr uint64_t kMostLockedFileSize = 256ull * 1024 * 1024;

// The key of one unlocked book, with the salt and cost it was derived with
// (a save seals under it again without asking for the password).  Wiped
// when it goes.
struct LockKey {
  std::string key;  // kGcmKeySize bytes
  std::string salt;
  Argon2Cost cost;
  LockKey() = default;
  LockKey(const LockKey&) = default;
  LockKey& operator=(const LockKey&) = default;
  ~LockKey();
};

// A new key for `password` under a fresh random salt; nothing when the
// password is empty (no master password), the library is missing or the
// derivation fails.
std::optional<LockKey> NewLockKey(std::string_view password,
                                  const Argon2Cost& cost = kDefaultLockCost);

// The whole file for `texts` (logins and passwords alternately) under
// `key`, with a fresh random nonce; nothing when the library fails.
std::optional<std::string> SealBook(const tk::SecretTexts& texts, const LockKey& key);

enum class LockedStatus {
  kOpened,          // texts (and, from OpenLockedBook, key) are set
  kNotLocked,       // not a locked book's file at all (no mark)
  kNewerVersion,    // a later version's file: left alone
  kDamaged,         // the check does not hold, or the content is not whole
  kWrongPassword,   // the tag does not hold under the key
  kNoCryptography,  // the library is missing or failed
};

struct OpenedBook {
  LockedStatus status = LockedStatus::kDamaged;
  tk::SecretTexts texts;  // wiped when it goes
  std::optional<LockKey> key;
  OpenedBook() = default;
  OpenedBook(const OpenedBook&) = delete;
  OpenedBook& operator=(const OpenedBook&) = delete;
  OpenedBook(OpenedBook&&) = default;
  OpenedBook& operator=(OpenedBook&&) = default;
  ~OpenedBook();
};

// Opens `file` with `password`: the check, then the key derived with the
// header's salt and cost, then the tag.  The key comes back for later saves.
OpenedBook OpenLockedBook(std::string_view file, std::string_view password);
// Opens `file` with a key already derived; kWrongPassword unless the
// header's salt and cost are the key's.
OpenedBook OpenLockedBookWithKey(std::string_view file, const LockKey& key);

// Whether `file` starts with the locked book's mark.
bool IsLockedBookFile(std::string_view file);

// Wipes every text, then empties the list.
void WipeTexts(tk::SecretTexts& texts);

}  // namespace pb
