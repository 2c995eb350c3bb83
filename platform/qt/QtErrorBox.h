// The error box: the application's errors shown in a modal message box. The loop keeps
// running behind it (timers tick, windows repaint).
#pragma once

#include "platform/Application.h"

namespace kelvane::qt {

class TQtErrorBox : public IErrorReporter {
public:
    void ShowError(const std::string& caption, const std::string& message) override;
};

} // namespace kelvane::qt
