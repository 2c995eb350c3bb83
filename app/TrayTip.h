// The tray icon's tool-tip: the three free percentages on one line.
#pragma once

#include <cstdint>
#include <string>

namespace kelvane {

// "Memory: 95%; Resources: 12%; GDI: 28%" for 95, 12 and 28.
std::string TrayTipText(std::int32_t memory, std::int32_t resources, std::int32_t gdi);

} // namespace kelvane
