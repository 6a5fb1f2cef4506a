#include "toolkit/events/toolbar_tooltips.h"

#include <string>
#include <vector>

#include "toolkit/base/lasting.h"

namespace {

struct Tooltip {
  int32_t id;
  std::string text;
};

// Appended to, never shrunk; lookups take the oldest entry of an identifier.
constinit tk::Lasting<std::vector<Tooltip>> g_tooltips;

}  // namespace

TK_API int32_t TK_CALL TOOLBARTOOLTIP(int32_t id, const char* text) try {
  g_tooltips->push_back(Tooltip{id, std::string(tk::TextOf(text))});
  return 1;
} catch (...) {
  // No memory for the copy: nothing is stored.
  return 0;
}

TK_API TkString TK_CALL GET_GTOOL(int32_t id) {
  for (const Tooltip& tooltip : *g_tooltips) {
    if (tooltip.id == id) {
      return tk::MakeString(tooltip.text);
    }
  }
  return tk::MakeString("");
}
