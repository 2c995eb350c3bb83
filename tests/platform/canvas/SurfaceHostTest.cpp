// The control canvas: graphic controls painting on their host's surface.
#include "platform/canvas/SurfaceHost.h"
#include "support/PixelAssert.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>

namespace kelvane {
namespace {

using test::ExpectPicture;

// A graphic control whose Paint counts each call and hands the canvas it was given to an optional
// callback.
class TPainter : public TGraphicControl {
public:
    explicit TPainter(TComponent* owner) : TGraphicControl(owner) {}
    std::function<void(TCanvas&)> OnPaint;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        if (OnPaint)
            OnPaint(*Canvas());
    }
};

// A host that counts PaintsPending notices and keeps every area reported through SurfaceChanged.
// Tests can then see when painting was requested and what was repainted.
class TRecordingHost : public TSurfaceHost {
public:
    using TSurfaceHost::TSurfaceHost;
    int Pending = 0;
    std::vector<TRect> Changed;

protected:
    void PaintsPending() override { ++Pending; }
    void SurfaceChanged(const TRect& area) override { Changed.push_back(area); }
};

// A 12 × 6 host in clBtnFace ('F') with two children side by side.
class SurfaceHostTest : public ::testing::Test {
protected:
    // SetBounds sizes the surface to 12×6, and the first ProcessPaints paints all of it once. The
    // counters are then reset, so each test starts from a painted surface with nothing pending.
    SurfaceHostTest() {
        host.SetColor(clBtnFace);
        host.SetBounds(100, 50, 12, 6);
        left = Child(1, 1, 4, 3);
        right = Child(5, 1, 4, 3);
        host.ProcessPaints();
        host.Changed.clear();
        host.Pending = 0;
        left->Paints = right->Paints = 0;
    }
    // Each child is owned by the host and parented to it. Bounds are left, top, width, height, so
    // Child(1, 1, 4, 3) covers Rect(1, 1, 5, 4).
    TPainter* Child(int l, int t, int w, int h) {
        auto* c = new TPainter(&host);
        c->SetParent(&host);
        c->SetBounds(l, t, w, h);
        return c;
    }
    // Fills the whole surface directly, without painting. The pictures taken later then show which
    // pixels a paint actually touched.
    void MarkAll(TColor color) {
        TCanvas& c = *host.SurfaceCanvas();
        c.Brush().SetColor(color);
        c.FillRect(Rect(0, 0, 12, 6));
    }

    TRecordingHost host{nullptr};
    TPainter* left = nullptr;
    TPainter* right = nullptr;
    const test::TPictureLegend legend = {{'F', clBtnFace}, {'R', clRed}, {'K', clBlack}, {'W', clWhite},
                                         {'B', clBlue}};
};

TEST_F(SurfaceHostTest, SurfaceFollowsTheClientArea) {
    EXPECT_EQ(host.Surface().Width(), 12);
    EXPECT_EQ(host.Surface().Height(), 6);
    host.SetBounds(0, 0, 20, 9);
    EXPECT_EQ(host.Surface().Width(), 20);
    EXPECT_EQ(host.Surface().Height(), 9);
    EXPECT_EQ(host.SurfaceCanvas()->ClipRect(), Rect(0, 0, 20, 9));
    EXPECT_EQ(host.InvalidRect(), Rect(0, 0, 20, 9)); // all of it waits for a repaint
}

TEST_F(SurfaceHostTest, ChildPaintsWithItsOriginAndIsClippedToItsBounds) {
    left->OnPaint = [](TCanvas& c) {
        c.Brush().SetColor(clRed);
        c.FillRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)); // tries to paint everywhere
        c.SetPixel(0, 0, clBlack);                           // its own top-left corner
        c.MoveTo(-5, 1);
        c.LineTo(20, 1);
    };
    // left covers host columns 1–4 and rows 1–3. Its local (0,0) lands on host (1,1), and the
    // unbounded fill is clipped to its 4×3 bounds. The line at local y 1 becomes host row 2, cut
    // to columns 1–4.
    host.RepaintControl(*left);
    ExpectPicture(host.Surface(), Rect(0, 0, 12, 6),
                  {"FFFFFFFFFFFF",
                   "FKRRRFFFFFFF",
                   "FKKKKFFFFFFF",
                   "FRRRRFFFFFFF",
                   "FFFFFFFFFFFF",
                   "FFFFFFFFFFFF"},
                  legend);
    // Once the paint is over, the host canvas is back to no offset and a clip that covers the
    // whole surface.
    EXPECT_EQ(host.SurfaceCanvas()->Origin(), (TPoint{0, 0}));
    EXPECT_EQ(host.SurfaceCanvas()->ClipRect(), Rect(0, 0, 12, 6));
}

TEST_F(SurfaceHostTest, ChildReachingPastTheHostIsClippedToTheClientArea) {
    // At 9,4 with size 10×10 the child would reach 19,14. Its clip is cut to the 12×6 client area,
    // which gives Rect(9, 4, 12, 6).
    TPainter* edge = Child(9, 4, 10, 10);
    edge->OnPaint = [](TCanvas& c) {
        EXPECT_EQ(c.ClipRect(), Rect(9, 4, 12, 6));
        c.Brush().SetColor(clBlue);
        c.FillRect(Rect(0, 0, 10, 10));
    };
    host.ProcessPaints();
    EXPECT_EQ(edge->Paints, 1);
    ExpectPicture(host.Surface(), Rect(8, 3, 12, 6), {"FFFF", "FBBB", "FBBB"}, legend);
}

TEST_F(SurfaceHostTest, EachPaintStartsFromDefaultPenBrushFontAndAlignment) {
    // right gets a non-default font, so the check below can tell that the canvas takes the
    // control's own font and not a default one.
    right->Font().SetColor(clRed);
    right->Font().SetStyle({fsBold});
    // left changes every setting it can reach. None of these changes may show up in right's paint.
    left->OnPaint = [](TCanvas& c) {
        c.Pen().SetColor(clRed);
        c.Pen().SetWidth(3);
        c.Pen().SetStyle(psClear);
        c.Brush().SetStyle(bsClear);
        c.Font().SetHeight(-20);
        c.SetTextAlign(TA_RIGHT);
        c.MoveTo(7, 7);
    };
    bool checked = false;
    right->OnPaint = [&](TCanvas& c) {
        checked = true;
        EXPECT_EQ(c.Pen().Color(), clBlack);
        EXPECT_EQ(c.Pen().Width(), 1);
        EXPECT_EQ(c.Pen().Style(), psSolid);
        EXPECT_EQ(c.Brush().Color(), clWhite);
        EXPECT_EQ(c.Brush().Style(), bsSolid);
        EXPECT_TRUE(c.Font().SameAs(right->Font())); // the control's own font
        EXPECT_EQ(c.TextAlign(), TA_LEFT | TA_TOP);
        EXPECT_EQ(c.PenPos(), (TPoint{0, 0}));
        // The origin is right's own left and top, 5 and 1.
        EXPECT_EQ(c.Origin(), (TPoint{5, 1}));
    };
    host.Invalidate();
    host.ProcessPaints();
    EXPECT_TRUE(checked);
}

TEST_F(SurfaceHostTest, InvalidateOnlyRecordsUntilProcessPaints) {
    // Making everything white shows which pixels ProcessPaints paints.
    MarkAll(clWhite);
    left->Invalidate();
    EXPECT_EQ(left->Paints, 0);
    // Invalidate only records the area and sends a single PaintsPending notice. The paint itself
    // waits for ProcessPaints.
    EXPECT_EQ(host.Pending, 1);
    EXPECT_EQ(host.InvalidRect(), Rect(1, 1, 5, 4));
    EXPECT_EQ(host.Surface().Pixel(1, 1), 0xFFFFFFFFu); // nothing painted yet

    host.ProcessPaints();
    EXPECT_EQ(left->Paints, 1);
    EXPECT_EQ(right->Paints, 0);
    EXPECT_TRUE(host.InvalidRect().IsEmpty());
    // The background is painted under the waiting area only.
    ExpectPicture(host.Surface(), Rect(0, 0, 12, 6),
                  {"WWWWWWWWWWWW",
                   "WFFFFWWWWWWW",
                   "WFFFFWWWWWWW",
                   "WFFFFWWWWWWW",
                   "WWWWWWWWWWWW",
                   "WWWWWWWWWWWW"},
                  legend);
    // The only area reported is the one that was painted.
    EXPECT_EQ(host.Changed, (std::vector<TRect>{Rect(1, 1, 5, 4)}));
    host.ProcessPaints(); // nothing waits any more
    EXPECT_EQ(left->Paints, 1);
}

TEST_F(SurfaceHostTest, WaitingAreaPaintsEveryChildItTouchesInFull) {
    right->OnPaint = [](TCanvas& c) {
        c.Brush().SetColor(clRed);
        c.FillRect(Rect(0, 0, 4, 3));
    };
    MarkAll(clWhite);
    // Rect(4, 0, 6, 2) covers columns 4–5 and rows 0–1. Column 4 is left's last and column 5 is
    // right's first, so both children are painted.
    host.InvalidateRect(Rect(4, 0, 6, 2)); // one column of left, one of right
    host.ProcessPaints();
    EXPECT_EQ(left->Paints, 1);
    EXPECT_EQ(right->Paints, 1);
    // The background goes only under the waiting area, but right's Paint still fills all of its
    // 4×3 bounds. left paints nothing, so its column 4 below row 1 stays white.
    ExpectPicture(host.Surface(), Rect(4, 0, 10, 4), {"FFWWWW", "FRRRRW", "WRRRRW", "WRRRRW"}, legend);
}

TEST_F(SurfaceHostTest, RepaintPaintsAtOnce) {
    MarkAll(clWhite);
    right->OnPaint = [](TCanvas& c) { c.SetPixel(1, 1, clBlack); };
    // Repaint paints right straight away; nothing is added to the waiting area.
    right->Repaint();
    EXPECT_EQ(right->Paints, 1);
    EXPECT_EQ(left->Paints, 0);
    EXPECT_TRUE(host.InvalidRect().IsEmpty());
    // Not opaque: its background is painted first.
    ExpectPicture(host.Surface(), Rect(4, 0, 10, 5),
                  {"WWWWWW", "WFFFFW", "WFKFFW", "WFFFFW", "WWWWWW"}, legend);

    // An opaque control paints alone, over whatever was there.
    MarkAll(clWhite);
    // With csOpaque no background is painted first, so only the pixel the paint sets changes. The
    // area reported is right's full bounds.
    right->SetControlStyle(csOpaque);
    right->Repaint();
    EXPECT_EQ(right->Paints, 2);
    ExpectPicture(host.Surface(), Rect(4, 0, 10, 5),
                  {"WWWWWW", "WWWWWW", "WWKWWW", "WWWWWW", "WWWWWW"}, legend);
    EXPECT_EQ(host.Changed.back(), Rect(5, 1, 9, 4));
}

TEST_F(SurfaceHostTest, HiddenChildrenAreNotPainted) {
    // A hidden control is painted neither by ProcessPaints nor by a direct Repaint.
    left->SetVisible(false);
    host.Invalidate();
    host.ProcessPaints();
    left->Repaint();
    EXPECT_EQ(left->Paints, 0);
    EXPECT_EQ(right->Paints, 1);
}

TEST_F(SurfaceHostTest, OriginAndClipComeBackWhenPaintThrows) {
    left->OnPaint = [](TCanvas& c) {
        c.SetPixel(0, 0, clBlack);
        throw std::runtime_error("paint failed");
    };
    // PaintControl lets the exception through but still restores the canvas. The pixel set before
    // the throw stays, at host (1,1).
    EXPECT_THROW(left->PaintControl(), std::runtime_error);
    EXPECT_EQ(host.SurfaceCanvas()->Origin(), (TPoint{0, 0}));
    EXPECT_EQ(host.SurfaceCanvas()->ClipRect(), Rect(0, 0, 12, 6));
    EXPECT_EQ(host.Surface().Pixel(1, 1), 0xFF000000u);
}

TEST_F(SurfaceHostTest, ReplacingTheResolverRepaintsInTheNewColours) {
    TPaletteColorResolver desktop;
    desktop.SetSystemColor(15, 0x336699); // clBtnFace
    // Replacing the resolver invalidates the whole client area. The next ProcessPaints paints
    // clBtnFace through the new palette, stored with the top byte set.
    host.SetColorResolver(desktop);
    EXPECT_EQ(&host.ColorResolver(), &desktop);
    EXPECT_EQ(host.InvalidRect(), Rect(0, 0, 12, 6));
    host.ProcessPaints();
    EXPECT_EQ(host.Surface().Pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(host.Surface().Pixel(11, 5), 0xFF336699u);
}

TEST_F(SurfaceHostTest, ColourChangeRepaintsTheBackground) {
    // Changing the host's colour invalidates the host, so its children are painted again as well.
    host.SetColor(clBlue);
    host.ProcessPaints();
    EXPECT_EQ(host.Surface().Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(left->Paints, 1);
}

TEST(GraphicControlCanvas, WithoutAParentSurfaceThereIsNothingToPaintOn) {
    // With no parent, or with a parent that is a plain TWinControl and not a surface host, Canvas
    // is null and PaintControl calls no Paint.
    TPainter orphan(nullptr);
    EXPECT_EQ(orphan.Canvas(), nullptr);
    orphan.PaintControl();
    EXPECT_EQ(orphan.Paints, 0);

    TWinControl plain(nullptr);
    orphan.SetParent(&plain);
    EXPECT_EQ(orphan.Canvas(), nullptr);
    orphan.PaintControl();
    EXPECT_EQ(orphan.Paints, 0);
    // orphan was declared first, so plain is destroyed before it. Detaching here leaves orphan
    // with no parent when plain goes.
    orphan.SetParent(nullptr);
}

} // namespace
} // namespace kelvane
