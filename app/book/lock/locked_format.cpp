#include "app/book/lock/locked_format.h"

#include <cstring>
#include <limits>

#include "toolkit/base/secret_wipe.h"

namespace pb {

namespace {

constexpr std::size_t kTextLengthSize = 4;

void PutNumber(std::string& out, uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t NumberAt(std::string_view bytes, std::size_t at, std::size_t size) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

std::string HeaderOf(const LockKey& key, std::string_view nonce) {
  std::string header(kLockedMark, sizeof kLockedMark);
  PutNumber(header, kLockedVersion, 2);
  PutNumber(header, kKdfArgon2id, 1);
  PutNumber(header, kCipherAes256Gcm, 1);
  PutNumber(header, key.cost.memoryKiB, 4);
  PutNumber(header, key.cost.passes, 4);
  PutNumber(header, key.cost.lanes, 4);
  PutNumber(header, key.salt.size(), 1);
  header += key.salt;
  PutNumber(header, nonce.size(), 1);
  header += nonce;
  return header;
}

// What the header says, once it has been found whole and sound.
struct Header {
  Argon2Cost cost;
  std::string_view salt;
  std::string_view nonce;
};

bool CostAllowed(const Argon2Cost& cost) {
  return cost.lanes >= 1 && cost.lanes <= kMostLockCost.lanes && cost.passes >= 1 &&
         cost.passes <= kMostLockCost.passes && cost.memoryKiB >= 8 * cost.lanes &&
         cost.memoryKiB <= kMostLockCost.memoryKiB;
}

// Reads the header of a file whose check holds; the status says what
// stands in the way.
LockedStatus ReadHeader(std::string_view file, Header& header) {
  if (NumberAt(file, 8, 2) != kLockedVersion) return LockedStatus::kNewerVersion;
  if (NumberAt(file, 10, 1) != kKdfArgon2id || NumberAt(file, 11, 1) != kCipherAes256Gcm) {
    return LockedStatus::kNewerVersion;
  }
  header.cost = {NumberAt(file, 12, 4), NumberAt(file, 16, 4), NumberAt(file, 20, 4)};
  if (!CostAllowed(header.cost)) return LockedStatus::kDamaged;
  if (NumberAt(file, 24, 1) != kLockSaltSize) return LockedStatus::kDamaged;
  header.salt = file.substr(25, kLockSaltSize);
  if (NumberAt(file, 25 + kLockSaltSize, 1) != kGcmNonceSize) return LockedStatus::kDamaged;
  header.nonce = file.substr(26 + kLockSaltSize, kGcmNonceSize);
  return LockedStatus::kOpened;
}

std::string Serialise(const tk::SecretTexts& texts) {
  std::size_t size = 0;
  for (const std::string& text : texts) size += kTextLengthSize + text.size();
  std::string plain;
  plain.reserve(size);
  for (const std::string& text : texts) {
    PutNumber(plain, text.size(), kTextLengthSize);
    plain += text;
  }
  return plain;
}

// The texts of a plain content, each whole and an even number of them;
// false when it is not made that way.
bool Parse(std::string_view plain, tk::SecretTexts& texts) {
  std::size_t at = 0;
  while (at < plain.size()) {
    if (plain.size() - at < kTextLengthSize) return false;
    const uint32_t length = NumberAt(plain, at, kTextLengthSize);
    at += kTextLengthSize;
    if (plain.size() - at < length) return false;
    // Made in place: a short text's bytes go nowhere else on the way.
    texts.emplace_back(plain.data() + at, length);
    at += length;
  }
  return texts.size() % 2 == 0;
}

// The file's status before any key: its mark, its size, its check.
LockedStatus CheckFile(std::string_view file) {
  if (!IsLockedBookFile(file)) return LockedStatus::kNotLocked;
  if (file.size() < kLockedHeaderSize + kGcmTagSize + kSha256Size) return LockedStatus::kDamaged;
  const std::size_t body = file.size() - kSha256Size;
  const std::optional<std::string> digest = Sha256(file.substr(0, body));
  if (!digest) return LockedStatus::kNoCryptography;
  return *digest == file.substr(body) ? LockedStatus::kOpened : LockedStatus::kDamaged;
}

OpenedBook Failed(LockedStatus status) {
  OpenedBook opened;
  opened.status = status;
  return opened;
}

OpenedBook Unseal(std::string_view file, const Header& header, const LockKey& key) {
  const std::string_view sealed =
      file.substr(kLockedHeaderSize, file.size() - kLockedHeaderSize - kSha256Size);
  std::optional<std::string> plain =
      OpenGcm(key.key, header.nonce, file.substr(0, kLockedHeaderSize), sealed);
  const tk::WipeAtScopeEnd wipe(plain);
  if (!plain) return Failed(LockedStatus::kWrongPassword);
  OpenedBook opened;
  // Sealed under the right key yet not made as this program makes it.
  if (!Parse(*plain, opened.texts)) return Failed(LockedStatus::kDamaged);
  opened.status = LockedStatus::kOpened;
  return opened;
}

}  // namespace

LockKey::~LockKey() { tk::WipeString(key); }

OpenedBook::~OpenedBook() { WipeTexts(texts); }

void WipeTexts(tk::SecretTexts& texts) {
  for (std::string& text : texts) tk::WipeString(text);
  texts.clear();
}

bool IsLockedBookFile(std::string_view file) {
  return file.size() >= sizeof kLockedMark &&
         std::memcmp(file.data(), kLockedMark, sizeof kLockedMark) == 0;
}

std::optional<LockKey> NewLockKey(std::string_view password, const Argon2Cost& cost) {
  if (password.empty()) return std::nullopt;
  std::optional<std::string> salt = RandomBytes(kLockSaltSize);
  if (!salt) return std::nullopt;
  std::optional<std::string> key = Argon2id(password, *salt, cost, kGcmKeySize);
  if (!key) return std::nullopt;
  LockKey made;
  made.key = std::move(*key);
  made.salt = std::move(*salt);
  made.cost = cost;
  return made;
}

std::optional<std::string> SealBook(const tk::SecretTexts& texts, const LockKey& key) {
  const std::optional<std::string> nonce = RandomBytes(kGcmNonceSize);
  if (!nonce) return std::nullopt;
  std::string file = HeaderOf(key, *nonce);
  std::string plain = Serialise(texts);
  const tk::WipeAtScopeEnd wipe(plain);
  const std::optional<std::string> sealed = SealGcm(key.key, *nonce, file, plain);
  if (!sealed) return std::nullopt;
  file += *sealed;
  const std::optional<std::string> digest = Sha256(file);
  if (!digest) return std::nullopt;
  file += *digest;
  return file;
}

OpenedBook OpenLockedBook(std::string_view file, std::string_view password) {
  if (const LockedStatus status = CheckFile(file); status != LockedStatus::kOpened) {
    return Failed(status);
  }
  Header header;
  if (const LockedStatus status = ReadHeader(file, header); status != LockedStatus::kOpened) {
    return Failed(status);
  }
  // libgcrypt derives nothing from an empty password, which no lock has.
  if (password.empty()) return Failed(LockedStatus::kWrongPassword);
  std::optional<std::string> derived = Argon2id(password, header.salt, header.cost, kGcmKeySize);
  if (!derived) return Failed(LockedStatus::kNoCryptography);
  LockKey key;
  key.key = std::move(*derived);
  key.salt = std::string(header.salt);
  key.cost = header.cost;
  OpenedBook opened = Unseal(file, header, key);
  if (opened.status == LockedStatus::kOpened) opened.key = std::move(key);
  return opened;
}

OpenedBook OpenLockedBookWithKey(std::string_view file, const LockKey& key) {
  if (const LockedStatus status = CheckFile(file); status != LockedStatus::kOpened) {
    return Failed(status);
  }
  Header header;
  if (const LockedStatus status = ReadHeader(file, header); status != LockedStatus::kOpened) {
    return Failed(status);
  }
  if (header.salt != key.salt || !(header.cost == key.cost)) {
    return Failed(LockedStatus::kWrongPassword);
  }
  return Unseal(file, header, key);
}

}  // namespace pb
