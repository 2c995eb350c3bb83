/*
 * Builds the About dialog from TAboutContent with nested layouts: the icon beside a column of text
 * lines, a sunken separator, the system lines, and a right-aligned OK button. Every text goes
 * through TextLine as plain text. Only the optional link is rich text, and its URL is HTML-escaped
 * before it enters the markup. The fixed-size constraint sizes the dialog exactly to its content.
 * Delete-on-close is off, so the caller can keep the dialog on the stack.
 */
#include "platform/qt/about/AboutBox.h"

#include "platform/qt/tray/QtIcon.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kelvane::qt {

namespace {

QLabel* TextLine(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    // Plain text, so captions containing < or & show as written instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

TAboutBox::TAboutBox(const TAboutContent& c, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QString::fromStdString(c.Caption));
    setModal(true);
    // Off, so closing never makes Qt delete a dialog the caller owns, for example one on the
    // stack.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* top = new QHBoxLayout;
    // The pixmap is always fetched at 32×32 and then scaled, so a 64-pixel icon is the 32-pixel
    // image doubled.
    const int iconSide = c.IconStyle == isStandard ? 32 : 64;
    auto* icon = new QLabel(this);
    icon->setObjectName("icon");
    icon->setPixmap(ToQIcon(c.Icon).pixmap(32, 32).scaled(iconSide, iconSide));
    icon->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    top->addWidget(icon, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    QLabel* name = TextLine(c.AppName, this);
    name->setObjectName("appname");
    QFont big = name->font();
    big.setPointSize(c.AppNameSize);
    big.setBold(true);
    name->setFont(big);
    texts->addWidget(name);
    texts->addWidget(TextLine(c.Version, this));
    texts->addWidget(TextLine(c.Description, this));
    texts->addWidget(TextLine(c.Copyright, this));
    if (!c.Jump.empty()) {
        // The escaped text fills both the href and the visible text, while the click handler below
        // opens the unescaped Jump string.
        const QString url = QString::fromStdString(c.Jump).toHtmlEscaped();
        auto* link = new QLabel(
            QStringLiteral("<a href=\"%1\" style=\"color:#0000ff; text-decoration:underline\">%1</a>").arg(url), this);
        link->setObjectName("link");
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        link->setCursor(Qt::PointingHandCursor);
        const QString target = QString::fromStdString(c.Jump);
        connect(link, &QLabel::linkActivated, this, [target] { QDesktopServices::openUrl(QUrl(target)); });
        texts->addWidget(link);
    }
    // Wide enough for a description of one line or two.
    const int textWidth = 300;
    // Only direct widgets of the column get the minimum width; itemAt returns null widgets for
    // non-widget items, and those are skipped.
    for (int i = 0; i < texts->count(); ++i)
        if (QWidget* w = texts->itemAt(i)->widget())
            w->setMinimumWidth(textWidth);
    top->addLayout(texts, 1);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* figures = new QVBoxLayout;
    for (const std::string& line : c.SystemLines)
        figures->addWidget(TextLine(line, this));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    // Escape rejects the dialog: with OK the only button, it is the cancel button too.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(separator);
    layout->addLayout(figures);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Focus starts on OK, so Enter closes the box at once.
    ok->setFocus();
}

} // namespace kelvane::qt
