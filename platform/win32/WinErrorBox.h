// The error box: the application's errors in a modal MessageBox captioned with the
// title. Timers keep ticking and windows repaint behind it (MessageBox runs its own loop).
#pragma once

#include "platform/Application.h"

namespace kelvane::win32 {

class TWinErrorBox : public IErrorReporter {
public:
    void ShowError(const std::string& caption, const std::string& message) override;
};

} // namespace kelvane::win32
