/*
 * Wraps the drawn menu bar (bar_) in a Qt widget. It paints the bar's surface, feeds it pointer
 * moves, left-button presses and releases, and the window's keys, and turns the command ids it
 * returns into item clicks. KeyPress and KeyRelease share altAlone_ to tell a lone tap of Alt from
 * Alt used with another key. Clicks run later, after the triggering event has returned, and the
 * item is looked up by command in the form's current menu.
 */
#include "platform/qt/QtMenuBar.h"

#include "platform/Application.h"
#include "platform/qt/SurfacePainting.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QTimer>

namespace kelvane::qt {

namespace {

TPoint At(const QMouseEvent& event) {
    const QPoint p = event.position().toPoint();
    return {p.x(), p.y()};
}

// The bar's name for a key, and the letter typed for TMenuBarKey::Letter.
TMenuBarKey BarKey(const QKeyEvent& event, char32_t& letter) {
    letter = 0;
    const int key = event.key();
    switch (key) {
    case Qt::Key_Alt:
        return TMenuBarKey::Alt;
    case Qt::Key_F10:
        return TMenuBarKey::F10;
    case Qt::Key_Left:
        return TMenuBarKey::Left;
    case Qt::Key_Right:
        return TMenuBarKey::Right;
    case Qt::Key_Up:
        return TMenuBarKey::Up;
    case Qt::Key_Down:
        return TMenuBarKey::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TMenuBarKey::Enter;
    case Qt::Key_Space:
        return TMenuBarKey::Space;
    case Qt::Key_Escape:
        return TMenuBarKey::Escape;
    default:
        break;
    }
    // A to Z map to lower case whatever Shift says: Qt::Key_C gives U'c'. Any other key counts
    // only if its text starts with a letter or digit, and its first code point is taken.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        letter = U'a' + static_cast<char32_t>(key - Qt::Key_A);
    else if (const QString text = event.text(); !text.isEmpty() && text.at(0).isLetterOrNumber())
        letter = text.toUcs4().value(0);
    return letter ? TMenuBarKey::Letter : TMenuBarKey::Other;
}

} // namespace

TMenuBarWidget::TMenuBarWidget(TForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFixedHeight(TDrawnMenuBar::kHeight);
    bar_.OnChange = [this] { update(); };
}

void TMenuBarWidget::SetMenu(TMainMenu* menu) {
    bar_.SetItems(menu);
    // An empty menu hides the bar, so it takes no room in the window's layout.
    setVisible(bar_.Count() > 0);
}

void TMenuBarWidget::paintEvent(QPaintEvent* event) {
    const int scale = SurfaceScaleFor(*this);
    bar_.SetFont(form_.Font());
    bar_.SetColorResolver(form_.ColorResolver());
    // Set again before each paint because the font, the colours, the width or the screen scale may
    // have changed since the last one.
    bar_.SetSize(width(), scale);
    bar_.Paint();
    PaintSurface(*this, bar_.Surface(), scale, event->region());
    bar_.ReleaseSurface(); // the screen keeps the picture
}

void TMenuBarWidget::mouseMoveEvent(QMouseEvent* event) {
    bar_.MouseMove(At(*event));
}

void TMenuBarWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        bar_.MouseDown(At(*event));
    event->accept();
}

void TMenuBarWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Choose(bar_.MouseUp(At(*event)));
    event->accept();
}

void TMenuBarWidget::leaveEvent(QEvent* event) {
    bar_.MouseLeave();
    QWidget::leaveEvent(event);
}

bool TMenuBarWidget::KeyPress(const QKeyEvent& event) {
    if (!isVisible())
        return false;
    char32_t letter = 0;
    const TMenuBarKey key = BarKey(event, letter);
    if (key == TMenuBarKey::Alt) {
        // An auto-repeat of a held Alt does not re-arm the flag after another key has cleared it.
        if (!event.isAutoRepeat())
            altAlone_ = true;
        return false; // the release decides
    }
    // Any other key between Alt's press and its release means Alt was not tapped alone.
    altAlone_ = false;
    // Only Alt with no other modifier counts here. A letter with no matching item gives 0, and the
    // key then goes on to the window.
    if (key == TMenuBarKey::Letter && event.modifiers() == Qt::AltModifier) {
        const std::uint32_t command = bar_.AltLetter(letter);
        Choose(command);
        return command != 0;
    }
    bool handled = false;
    Choose(bar_.KeyDown(key, letter, handled));
    return handled;
}

bool TMenuBarWidget::KeyRelease(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Alt || event.isAutoRepeat() || !altAlone_)
        return false;
    altAlone_ = false;
    // The flag is cleared even while the bar is hidden, so a later release does not count an
    // earlier press.
    if (!isVisible())
        return false;
    bar_.AltTapped();
    return true;
}

void TMenuBarWidget::Choose(std::uint32_t command) {
    if (!command)
        return;
    // The click runs after the current key or mouse handler has returned. Because the timer is
    // bound to this, it is dropped if the widget is deleted first.
    QTimer::singleShot(0, this, [this, command] {
        TMainMenu* menu = form_.Menu();
        // A menu changed since finds nothing: the item went away.
        if (TMenuItem* item = menu ? menu->Items().Find(command) : nullptr)
            Guarded(item, [item] { item->Click(); });
    });
}

} // namespace kelvane::qt
