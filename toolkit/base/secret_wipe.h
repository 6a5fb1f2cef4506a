#pragma once
// Wiping memory that held a secret (a password, a key, a decrypted book)
// before it is released, so that freed memory and a process dump give
// nothing away.  The writes are made through volatile access and so are
// never dropped by the compiler as dead stores.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tk {

// Overwrites `size` bytes at `data` with zeros; null with size 0 is fine.
void WipeBytes(void* data, std::size_t size);

// Overwrites the whole buffer of `text`, its unused capacity included, and
// leaves it empty.
void WipeString(std::string& text);
void WipeString(std::wstring& text);
// Wipes the string held, if any, and leaves it held but empty.
void WipeString(std::optional<std::string>& text);

// Wipes the string it watches when the scope ends, on every path out.
template <class Text>
class WipeAtScopeEnd {
 public:
  explicit WipeAtScopeEnd(Text& text) : text_(text) {}
  ~WipeAtScopeEnd() { WipeString(text_); }
  WipeAtScopeEnd(const WipeAtScopeEnd&) = delete;
  WipeAtScopeEnd& operator=(const WipeAtScopeEnd&) = delete;

 private:
  Text& text_;
};

// An allocator that wipes every block before it goes back.  A container
// of short texts holds them inside its own blocks (a short string keeps its
// bytes in place), and each block a growing container leaves behind would
// otherwise keep a copy of them in freed memory.
template <class T>
struct WipingAllocator {
  using value_type = T;
  WipingAllocator() = default;
  template <class U>
  WipingAllocator(const WipingAllocator<U>&) noexcept {}
  T* allocate(std::size_t count) { return std::allocator<T>{}.allocate(count); }
  void deallocate(T* block, std::size_t count) noexcept {
    WipeBytes(block, count * sizeof(T));
    std::allocator<T>{}.deallocate(block, count);
  }
  template <class U>
  bool operator==(const WipingAllocator<U>&) const noexcept {
    return true;
  }
};

// Secret texts in a row (a book's logins and passwords, say): no block the
// list ever held keeps them once it is freed.  Each text's own heap buffer
// is the holder's to wipe (WipeString) before the list goes.
using SecretTexts = std::vector<std::string, WipingAllocator<std::string>>;

}  // namespace tk
