#include "toolkit/events/message_filter.h"

namespace {

tk::MessageFilter g_filter = nullptr;

}  // namespace

namespace tk {

void SetMessageFilter(MessageFilter filter) { g_filter = filter; }

bool FilterTakes(const MSG& message) { return g_filter != nullptr && g_filter(message); }

}  // namespace tk
