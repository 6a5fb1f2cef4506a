#include "app/ui/clipboard/row_copies.h"

#include <cstdint>
#include <optional>
#include <string>

#include "app/book/record_book.h"
#include "app/ui/clipboard/password_clipboard.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/controls/row_under_point.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/list_box.h"

namespace pb {

void CopySelectedPassword() {
  const int32_t row = GetItemListBox(kLoginList);
  if (tk::TakeString(GetListBoxText(kLoginList, row)).empty()) return;
  std::optional<std::string> password = FindPassword(row);
  const tk::WipeAtScopeEnd wipe(password);
  if (password) CopyPassword(password->c_str(), App().mainWindow);
}

void CopySelectedLogin() {
  CopyLogin(tk::TakeString(GetListBoxText(kLoginList, GetItemListBox(kLoginList))).c_str(),
            App().mainWindow);
}

void CopyLoginOfRowAt(POINT point) {
  const int32_t row = RowUnderPoint(GadgetID(kLoginList), point);
  if (row < 0) return;
  SetItemListBox(kLoginList, row);
  CopySelectedLogin();
}

}  // namespace pb
