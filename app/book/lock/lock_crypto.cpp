#include "app/book/lock/lock_crypto.h"

#include "app/book/lock/gcrypt_api.h"
#include "app/book/lock/lane_threads.h"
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

// A key-derivation handle this code opened and must close on every path.
class Kdf {
 public:
  explicit Kdf(const GcryptApi& api) : api_(api) {}
  ~Kdf() {
    // Closing frees (and libgcrypt wipes) the derivation's memory at once.
    if (handle_ != nullptr) api_.kdf_close(handle_);
  }
  Kdf(const Kdf&) = delete;
  Kdf& operator=(const Kdf&) = delete;
  gcry_kdf_hd_t* out() { return &handle_; }
  gcry_kdf_hd_t get() const { return handle_; }

 private:
  const GcryptApi& api_;
  gcry_kdf_hd_t handle_ = nullptr;
};

void RunHere(const std::function<void()>& derive) { derive(); }

DerivationRunner g_runner = &RunHere;

// One derivation from start to end: libgcrypt takes the whole memory at
// the opening and gives it back (wiped) at the close.
Argon2Result Derive(const GcryptApi& api, std::string_view password, std::string_view salt,
                    const Argon2Cost& cost, std::size_t length, std::string_view secret,
                    std::string_view associated) {
  // Tag length, passes, memory, lanes: the order libgcrypt takes them in.
  const unsigned long parameters[4] = {length, cost.passes, cost.memoryKiB, cost.lanes};
  Argon2Result result;
  Kdf kdf(api);
  gcry_error_t error = api.kdf_open(kdf.out(), GCRY_KDF_ARGON2, GCRY_KDF_ARGON2ID, parameters, 4,
                                    password.data(), password.size(), salt.data(), salt.size(),
                                    secret.data(), secret.size(), associated.data(),
                                    associated.size());
  if (error == 0) {
    const unsigned threads = LaneThreadCount(cost.lanes);
    if (threads > 1) {
      LaneThreads lanes(threads);
      error = api.kdf_compute(kdf.get(), lanes.Operations());
    } else {
      error = api.kdf_compute(kdf.get(), nullptr);
    }
  }
  if (error != 0) {
    result.outOfMemory = gpg_err_code(error) == GPG_ERR_ENOMEM;
    return result;
  }
  std::string tag(length, '\0');
  if (api.kdf_final(kdf.get(), tag.size(), tag.data()) != 0) {
    tk::WipeString(tag);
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
  const GcryptApi* api = Gcrypt();
  if (api == nullptr) return {};
  Argon2Result result;
  g_runner([&] { result = Derive(*api, password, salt, cost, length, secret, associated); });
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
