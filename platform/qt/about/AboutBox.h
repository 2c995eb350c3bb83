// The About box: icon and name at the top, version, description, copyright and the
// web link, a separating line, the system figures and an OK button that is both the
// default and the cancel button (Enter and Escape close the box).
#pragma once

#include "platform/AboutDlg.h"

#include <QDialog>

namespace kelvane::qt {

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(const TAboutContent& content, QWidget* parent = nullptr);
};

} // namespace kelvane::qt
