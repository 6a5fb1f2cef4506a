#include "toolkit/windows/colour_state.h"

namespace {

int32_t g_errorFlag = 0;
tk::ComboColours g_comboColours{0, 0};

}  // namespace

TK_API int32_t TK_CALL ERR_(int32_t flag) {
  g_errorFlag = flag;
  return 1;
}

TK_API int32_t TK_CALL COOLOOR(COLORREF background, COLORREF text) {
  g_comboColours = {background, text};
  return 1;
}

namespace tk {

int32_t ErrorFlag() { return g_errorFlag; }

ComboColours ComboListColours() { return g_comboColours; }

}  // namespace tk
