#include "toolkit/base/lasting.h"

namespace {

// The newest made object; each links to the one made before it.
constinit tk::LastingNode* g_newest = nullptr;

}  // namespace

namespace tk {

void LastingNode::Link(void (*destroy)(LastingNode&)) {
  destroy_ = destroy;
  next_ = g_newest;
  g_newest = this;
}

void ReleaseLastingState() {
  while (g_newest != nullptr) {
    LastingNode* node = g_newest;
    g_newest = node->next_;
    node->next_ = nullptr;
    node->destroy_(*node);
  }
}

}  // namespace tk
