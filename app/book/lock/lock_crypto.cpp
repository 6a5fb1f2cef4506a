#include "app/book/lock/lock_crypto.h"

#include <argon2.h>

#include <algorithm>
#include <cstdint>
#include <thread>

#include "app/book/lock/gcrypt_api.h"
#include "toolkit/base/secret_wipe.h"

namespace pb {

namespace {

// A cipher handle this code opened and must close on every path.
class Cipher {
 public:
  explicit Cipher(const GcryptApi& api) : api_(api) {
    if (api.cipher_open(&handle_, GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_GCM, 0) != 0) {
      handle_ = nullptr;
    }
  }
  ~Cipher() {
    // Closing also wipes the key schedule libgcrypt holds.
    if (handle_ != nullptr) api_.cipher_close(handle_);
  }
  Cipher(const Cipher&) = delete;
  Cipher& operator=(const Cipher&) = delete;

  // Key, nonce and associated data in place; false when any is refused.
  bool Start(std::string_view key, std::string_view nonce, std::string_view associated) {
    return handle_ != nullptr && key.size() == kGcmKeySize && nonce.size() == kGcmNonceSize &&
           api_.cipher_setkey(handle_, key.data(), key.size()) == 0 &&
           api_.cipher_setiv(handle_, nonce.data(), nonce.size()) == 0 &&
           api_.cipher_authenticate(handle_, associated.data(), associated.size()) == 0;
  }
  gcry_cipher_hd_t get() const { return handle_; }

 private:
  const GcryptApi& api_;
  gcry_cipher_hd_t handle_ = nullptr;
};

void RunHere(const std::function<void()>& derive) { derive(); }

DerivationRunner g_runner = &RunHere;

// Threads for `lanes` lanes: one per lane, at most one per processor.
uint32_t ThreadsFor(uint32_t lanes) {
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  return std::min(lanes, static_cast<uint32_t>(processors));
}

// One derivation from start to end with the Argon2 reference library: it
// takes the whole memory at the start, runs the lanes on threads of its
// own and wipes the memory before it frees it, all before it returns.
Argon2Result Derive(std::string_view password, std::string_view salt, const Argon2Cost& cost,
                    std::size_t length, std::string_view secret, std::string_view associated) {
  Argon2Result result;
  if (length > UINT32_MAX || password.size() > UINT32_MAX || salt.size() > UINT32_MAX ||
      secret.size() > UINT32_MAX || associated.size() > UINT32_MAX) {
    return result;
  }
  std::string tag(length, '\0');
  argon2_context context{};
  context.out = reinterpret_cast<uint8_t*>(tag.data());
  context.outlen = static_cast<uint32_t>(length);
  // The library writes to these only when asked to wipe them, which it is
  // not: the caller owns its inputs and wipes them itself.
  context.pwd = reinterpret_cast<uint8_t*>(const_cast<char*>(password.data()));
  context.pwdlen = static_cast<uint32_t>(password.size());
  context.salt = reinterpret_cast<uint8_t*>(const_cast<char*>(salt.data()));
  context.saltlen = static_cast<uint32_t>(salt.size());
  context.secret = reinterpret_cast<uint8_t*>(const_cast<char*>(secret.data()));
  context.secretlen = static_cast<uint32_t>(secret.size());
  context.ad = reinterpret_cast<uint8_t*>(const_cast<char*>(associated.data()));
  context.adlen = static_cast<uint32_t>(associated.size());
  context.t_cost = cost.passes;
  context.m_cost = cost.memoryKiB;
  context.lanes = cost.lanes;
  context.threads = ThreadsFor(cost.lanes);
  context.version = ARGON2_VERSION_13;
  context.flags = ARGON2_DEFAULT_FLAGS;
  const int error = argon2_ctx(&context, Argon2_id);
  if (error != ARGON2_OK) {
    tk::WipeString(tag);
    result.outOfMemory = error == ARGON2_MEMORY_ALLOCATION_ERROR;
    return result;
  }
  result.tag = std::move(tag);
  return result;
}

}  // namespace

void SetDerivationRunner(DerivationRunner runner) {
  g_runner = runner != nullptr ? runner : &RunHere;
}

Argon2Result DeriveArgon2id(std::string_view password, std::string_view salt,
                            const Argon2Cost& cost, std::size_t length, std::string_view secret,
                            std::string_view associated) {
  Argon2Result result;
  g_runner([&] { result = Derive(password, salt, cost, length, secret, associated); });
  return result;
}

std::optional<std::string> Argon2id(std::string_view password, std::string_view salt,
                                    const Argon2Cost& cost, std::size_t length,
                                    std::string_view secret, std::string_view associated) {
  return DeriveArgon2id(password, salt, cost, length, secret, associated).tag;
}

std::optional<std::string> SealGcm(std::string_view key, std::string_view nonce,
                                   std::string_view associated, std::string_view plain) {
  const GcryptApi* api = Gcrypt();
  if (api == nullptr) return std::nullopt;
  Cipher cipher(*api);
  if (!cipher.Start(key, nonce, associated)) return std::nullopt;
  std::string sealed(plain.size() + kGcmTagSize, '\0');
  if (api->cipher_encrypt(cipher.get(), sealed.data(), plain.size(), plain.data(), plain.size()) !=
          0 ||
      api->cipher_gettag(cipher.get(), sealed.data() + plain.size(), kGcmTagSize) != 0) {
    return std::nullopt;
  }
  return sealed;
}

std::optional<std::string> OpenGcm(std::string_view key, std::string_view nonce,
                                   std::string_view associated, std::string_view sealed) {
  const GcryptApi* api = Gcrypt();
  if (api == nullptr || sealed.size() < kGcmTagSize) return std::nullopt;
  Cipher cipher(*api);
  if (!cipher.Start(key, nonce, associated)) return std::nullopt;
  const std::size_t length = sealed.size() - kGcmTagSize;
  std::string plain(length, '\0');
  if (api->cipher_decrypt(cipher.get(), plain.data(), length, sealed.data(), length) != 0 ||
      api->cipher_checktag(cipher.get(), sealed.data() + length, kGcmTagSize) != 0) {
    // What a failed tag let through is never handed out, nor left behind.
    tk::WipeString(plain);
    return std::nullopt;
  }
  return plain;
}

std::optional<std::string> Sha256(std::string_view bytes) {
  const GcryptApi* api = Gcrypt();
  if (api == nullptr) return std::nullopt;
  std::string digest(kSha256Size, '\0');
  api->md_hash_buffer(GCRY_MD_SHA256, digest.data(), bytes.data(), bytes.size());
  return digest;
}

std::optional<std::string> RandomBytes(std::size_t count) {
  const GcryptApi* api = Gcrypt();
  if (api == nullptr) return std::nullopt;
  std::string bytes(count, '\0');
  api->randomize(bytes.data(), bytes.size(), GCRY_STRONG_RANDOM);
  return bytes;
}

}  // namespace pb
