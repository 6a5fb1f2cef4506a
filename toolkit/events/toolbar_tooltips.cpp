#include "toolkit/events/toolbar_tooltips.h"

#include <string>
#include <vector>

namespace {

struct Tooltip {
  int32_t id;
  std::string text;
};

// Appended to, never shrunk; lookups take the oldest entry of an identifier.
std::vector<Tooltip> g_tooltips;

}  // namespace

TK_API int32_t TK_CALL TOOLBARTOOLTIP(int32_t id, const char* text) {
  g_tooltips.push_back(Tooltip{id, std::string(tk::TextOf(text))});
  return 1;
}

TK_API TkString TK_CALL GET_GTOOL(int32_t id) {
  for (const Tooltip& tooltip : g_tooltips) {
    if (tooltip.id == id) {
      return tk::MakeString(tooltip.text);
    }
  }
  return tk::MakeString("");
}
