/*
 * Draws a list of rectangles straight onto the X11 root window through Qt's native xcb connection,
 * using an XOR graphics context and pausing StepTime after each one. The list is drawn twice in
 * the same order: because XOR applied twice restores the pixels, the second pass erases what the
 * first drew. When there is no xcb connection, nothing is drawn.
 */
#include "platform/qt/about/ExplodeEffect.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <chrono>
#include <thread>

namespace kelvane::qt {

namespace {

// 40 outlines drawn and 40 erased in about 0.3 s.
constexpr auto StepTime = std::chrono::microseconds(3750);

void Outline(xcb_connection_t* conn, xcb_window_t root, xcb_gcontext_t gc, const TRect& r) {
    // An xcb outline of width w covers w+1 pixels, so subtracting 1 keeps the outline inside r: a
    // rect 100 wide is drawn at width 99.
    if (r.Width() < 2 || r.Height() < 2)
        return;
    const xcb_rectangle_t rect{static_cast<std::int16_t>(r.Left), static_cast<std::int16_t>(r.Top),
                               static_cast<std::uint16_t>(r.Width() - 1), static_cast<std::uint16_t>(r.Height() - 1)};
    xcb_poly_rectangle(conn, root, gc, 1, &rect);
    // Flushed per outline so each one reaches the screen before the pause.
    xcb_flush(conn);
}

} // namespace

void PlayExplodeEffect(const std::vector<TRect>& outlines) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
    if (!conn)
        return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
    const xcb_window_t root = screen->root;

    const xcb_gcontext_t gc = xcb_generate_id(conn);
    const std::uint32_t mask = XCB_GC_FUNCTION | XCB_GC_FOREGROUND | XCB_GC_LINE_STYLE | XCB_GC_SUBWINDOW_MODE;
    // XOR with white^black swaps white and black pixels. Including inferiors lets strokes on the
    // root show over child windows.
    const std::uint32_t values[] = {XCB_GX_XOR, screen->white_pixel ^ screen->black_pixel, XCB_LINE_STYLE_ON_OFF_DASH,
                                    XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS};
    xcb_create_gc(conn, gc, root, mask, values);
    const std::uint8_t dots[] = {1, 1};
    // One pixel on and one pixel off gives the dotted line.
    xcb_set_dashes(conn, gc, 0, 2, dots);

    for (int pass = 0; pass < 2; ++pass) {
        for (const TRect& r : outlines) {
            Outline(conn, root, gc, r);
            std::this_thread::sleep_for(StepTime);
        }
    }
    xcb_free_gc(conn, gc);
    xcb_flush(conn);
}

} // namespace kelvane::qt
