/*
 * Shows a modal critical box with one OK button over the active window, if any. exec() blocks in a
 * nested loop until it is dismissed.
 */
#include "platform/qt/QtErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace kelvane::qt {

void TQtErrorBox::ShowError(const std::string& caption, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(message), QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName("kelvane-error-box");
    box.exec();
}

} // namespace kelvane::qt
