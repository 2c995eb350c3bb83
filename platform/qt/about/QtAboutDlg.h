// The About box backend on Qt: a new modal box on every Execute, placed as the
// component says, the explode effect before it appears.
#pragma once

#include "platform/AboutDlg.h"

namespace kelvane::qt {

// Makes every About box shown from now on use this backend.
void InstallQtAboutDlg();

} // namespace kelvane::qt
