/*
 * Builds QIcons from the platform's TIcon images, one pixmap for each image, and falls back to an
 * application icon when the TIcon is empty.
 */
#include "platform/qt/tray/QtIcon.h"

#include "resources/ApplicationIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

namespace kelvane::qt {

namespace {

QIcon FromImages(const TIcon& icon) {
    QIcon result;
    for (const TIconImage& img : icon.Images()) {
        // Pixels are 0xAARRGGBB with straight alpha: Qt's ARGB32 exactly.
        QImage image(reinterpret_cast<const uchar*>(img.Pixels.data()), img.Width, img.Height,
                     img.Width * 4, QImage::Format_ARGB32);
        // The QImage only wraps the TIcon's pixel buffer, so copy() gives the pixmap data that
        // outlives that buffer.
        result.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return result;
}

} // namespace

QIcon BuiltInIcon() {
    // Converted on first use and kept for the rest of the program.
    static const QIcon icon = FromImages(ApplicationIcon());
    return icon;
}

QIcon ToQIcon(const TIcon& icon) {
    if (!icon.Empty())
        return FromImages(icon);
    const QIcon app = QGuiApplication::windowIcon();
    return app.isNull() ? BuiltInIcon() : app;
}

} // namespace kelvane::qt
