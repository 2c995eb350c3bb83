// Pane painting: background, border margin, frame and caption.
#include "gauges/StatusPane.h"

namespace kelvane {

TRect TCustomStatusPane::GetInnerRect() { return ClientRect(); }
void TCustomStatusPane::DrawCaption(const std::string&) {}
void TCustomStatusPane::DrawFrame() {}
void TCustomStatusPane::Paint() {
    DrawFrame();
    DrawCaption(caption_);
}

} // namespace kelvane
