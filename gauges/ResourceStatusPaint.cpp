// Gauge painting: the traditional bar, the LED bar and the text look.
#include "gauges/ResourceStatus.h"

namespace kelvane {

void TResourceStatus::Paint() { TCustomStatusPane::Paint(); }

} // namespace kelvane
