/*
 * Builds and shows the About box. Execute copies the component's settings, adds freshly read
 * system figures and gauge descriptions, and hands the result to a backend made by the factory
 * installed with SetAboutDlgBackendFactory. The helpers format memory figures and compute the
 * outlines of the explode effect.
 */
#include "platform/AboutDlg.h"

namespace kelvane {

namespace {

// A function-local static, so the factory exists on first use whatever the order of static
// initialisation.
TAboutDlgBackendFactory& BackendFactory() {
    static TAboutDlgBackendFactory factory;
    return factory;
}

// Truncates: 1536 KB gives "1 MB".
std::string Megabytes(std::uint64_t kb) { return std::to_string(kb / 1024) + " MB"; }

} // namespace

void SetAboutDlgBackendFactory(TAboutDlgBackendFactory factory) { BackendFactory() = std::move(factory); }

std::vector<std::string> AboutSystemLines(const TAboutSystemInfo& info) {
    const TMemInfo& m = info.Memory;
    std::vector<std::string> lines;
    lines.push_back("Memory available: " + Megabytes(m.MemAvailableKB) + " of " + Megabytes(m.MemTotalKB));
    if (m.SwapTotalKB > 0)
        lines.push_back("Swap free: " + Megabytes(m.SwapFreeKB) + " of " + Megabytes(m.SwapTotalKB));
    else
        lines.push_back("Swap: none");
    lines.push_back("Kernel: " + (info.Kernel.empty() ? std::string("unknown") : info.Kernel));
    lines.push_back("Desktop: " + (info.Desktop.empty() ? std::string("unknown") : info.Desktop));
    return lines;
}

std::vector<TRect> ExplodeOutlines(TPoint from, const TRect& to, int steps) {
    std::vector<TRect> outlines;
    for (int i = 1; i <= steps; ++i) {
        // Step i of steps, with integer division. From X 100 to Left 20 over 4 steps gives 80, 60,
        // 40, 20. When i equals steps the result lands exactly on to, and steps of 0 or less give
        // no outlines.
        auto step = [&](int a, int b) { return a + (b - a) * i / steps; };
        outlines.push_back({step(from.X, to.Left), step(from.Y, to.Top), step(from.X, to.Right), step(from.Y, to.Bottom)});
    }
    return outlines;
}

bool TAboutDlg::Execute() {
    auto& factory = BackendFactory();
    // No factory, or one that returns null, means no box and a false result.
    std::unique_ptr<IAboutDlgBackend> backend = factory ? factory() : nullptr;
    if (!backend)
        return false;
    // A copy, so SystemLines never pile up in the stored settings across calls.
    TAboutContent content = content_;
    content.SystemLines = AboutSystemLines(infoSource_ ? infoSource_() : ReadAboutSystemInfo());
    // What each gauge shows, in the words of the provider that ships with the program.
    for (const char* line : {"Memory gauge: free RAM and swap",
                             "Resources gauge: the tightest of GDI, room for your processes and the "
                             "system's open-file table",
                             "GDI gauge: free client slots of the X display"})
        content.SystemLines.emplace_back(line);
    backend->Execute(content);
    return true;
}

} // namespace kelvane
