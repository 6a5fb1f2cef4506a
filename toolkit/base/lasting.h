#pragma once
// Toolkit state that lasts as long as the toolkit is loaded.
//
// A Lasting<T> sits in static storage and makes its T in place on first
// use.  It is constant-initialised (declare it constinit), so no static
// initialiser runs for it and the order of initialisers never matters.  It
// has no destructor, so nothing lands on the C runtime's exit list: a
// toolkit DLL unloaded before the process ends would leave such an entry
// pointing into its gone image.  In the program the objects live until the
// process ends; the toolkit DLL destroys them when it is unloaded
// (ReleaseLastingState, called from its DllMain).

#include <new>
#include <type_traits>

namespace tk {

// Destroys every Lasting object made so far, the newest first; each one is
// made afresh at its next use.
void ReleaseLastingState();

// The link of a made object in the list ReleaseLastingState walks.
class LastingNode {
 protected:
  constexpr LastingNode() = default;
  void Link(void (*destroy)(LastingNode&));

 private:
  friend void ReleaseLastingState();
  void (*destroy_)(LastingNode&) = nullptr;
  LastingNode* next_ = nullptr;
};

template <class T>
class Lasting : private LastingNode {
  // First use must not fail: making the object allocates nothing.
  static_assert(std::is_nothrow_default_constructible_v<T>);

 public:
  constexpr Lasting() = default;
  Lasting(const Lasting&) = delete;
  Lasting& operator=(const Lasting&) = delete;

  T& operator*() {
    if (!made_) {
      ::new (static_cast<void*>(bytes_)) T();
      made_ = true;
      Link(&Destroy);
    }
    return *std::launder(reinterpret_cast<T*>(bytes_));
  }
  T* operator->() { return &**this; }

 private:
  static void Destroy(LastingNode& node) {
    auto& self = static_cast<Lasting&>(node);
    std::launder(reinterpret_cast<T*>(self.bytes_))->~T();
    self.made_ = false;
  }

  alignas(T) unsigned char bytes_[sizeof(T)]{};
  bool made_ = false;
};

}  // namespace tk
