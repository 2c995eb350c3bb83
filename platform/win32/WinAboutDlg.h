// The About box on Windows: a modal window built from the content on every showing,
// with the explode effect drawn as inverted outlines on the screen first.
#pragma once

#include "platform/AboutDlg.h"

namespace kelvane::win32 {

// Makes every About box from now on use this backend.
void InstallWinAboutDlg();

} // namespace kelvane::win32
