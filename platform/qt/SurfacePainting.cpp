#include "platform/qt/SurfacePainting.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace kelvane::qt {

int SurfaceScaleFor(const QWidget& widget) {
    return static_cast<int>(std::ceil(widget.devicePixelRatioF() - 0.01));
}

void PaintSurface(QWidget& widget, const TSurface& surface, int scale, const QRegion& region) {
    if (surface.Width() <= 0 || surface.Height() <= 0)
        return;
    // The image reads the surface's own buffer: no pixel is copied on the way.
    const QImage image(reinterpret_cast<const uchar*>(surface.Data()), surface.Width(),
                       surface.Height(), surface.Width() * 4, QImage::Format_RGB32);
    QPainter painter(&widget);
    const int s = scale;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, widget.devicePixelRatioF() != s);
    // Client pixel (x, y) is surface pixels x*s .. x*s+s-1: at a whole ratio they land
    // 1:1 on the screen's pixels.
    for (const QRect& r : region)
        painter.drawImage(QRectF(r), image,
                          QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s));
}

} // namespace kelvane::qt
