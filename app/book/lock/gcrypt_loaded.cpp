// The Windows program's table: libgcrypt-20.dll and libgpg-error-0.dll,
// which it needs, loaded from the program's own folder on first use.
#include <string>

#include "app/book/lock/gcrypt_api.h"
#include "app/book/lock/gcrypt_start.h"
#include "toolkit/base/win_system.h"

namespace pb {

namespace {

// The folder of the running program, with its trailing backslash.
std::string ProgramFolder() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of('\\') + 1);
}

template <class Function>
bool Find(HMODULE library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return function != nullptr;
}

// How a DLL of the program's folder is loaded: what it imports is looked
// for beside it and in the system folder only, where Windows has the
// flags for that (they came with SetDefaultDllDirectories); else in the
// standard order from its own folder on, which the program's start has
// kept the working folder out of.
DWORD BesideProgramFlags() {
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (GetProcAddress(kernel, "SetDefaultDllDirectories") == nullptr) {
    return LOAD_WITH_ALTERED_SEARCH_PATH;
  }
  return LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
}

// The DLL `name` from the program's folder, by its full path; 0 when it is
// not there (or cannot be loaded).
HMODULE LoadBesideProgram(const char* name) {
  const std::string path = ProgramFolder() + name;
  return LoadLibraryExA(path.c_str(), nullptr, BesideProgramFlags());
}

bool Load(GcryptApi& api) {
  // libgcrypt's own dependency first, from the same folder: libgcrypt
  // then finds it loaded, and one in the working folder or on the path is
  // never picked up, nor one of either name.
  if (LoadBesideProgram("libgpg-error-0.dll") == nullptr) return false;
  const HMODULE library = LoadBesideProgram("libgcrypt-20.dll");
  if (library == nullptr) return false;
  // Kept loaded until the process ends: the table points into it.
  return Find(library, "gcry_check_version", api.check_version) &&
         Find(library, "gcry_control", api.control) &&
         Find(library, "gcry_kdf_open", api.kdf_open) &&
         Find(library, "gcry_kdf_compute", api.kdf_compute) &&
         Find(library, "gcry_kdf_final", api.kdf_final) &&
         Find(library, "gcry_kdf_close", api.kdf_close) &&
         Find(library, "gcry_cipher_open", api.cipher_open) &&
         Find(library, "gcry_cipher_close", api.cipher_close) &&
         Find(library, "gcry_cipher_setkey", api.cipher_setkey) &&
         Find(library, "gcry_cipher_setiv", api.cipher_setiv) &&
         Find(library, "gcry_cipher_authenticate", api.cipher_authenticate) &&
         Find(library, "gcry_cipher_encrypt", api.cipher_encrypt) &&
         Find(library, "gcry_cipher_decrypt", api.cipher_decrypt) &&
         Find(library, "gcry_cipher_gettag", api.cipher_gettag) &&
         Find(library, "gcry_cipher_checktag", api.cipher_checktag) &&
         Find(library, "gcry_md_hash_buffer", api.md_hash_buffer) &&
         Find(library, "gcry_randomize", api.randomize) && StartGcrypt(api);
}

}  // namespace

const GcryptApi* Gcrypt() {
  static GcryptApi api{};
  static const bool loaded = Load(api);
  return loaded ? &api : nullptr;
}

}  // namespace pb
