// TAboutDlg: the program's About box. Execute builds the box anew from the properties
// and shows it modally; a backend (IAboutDlgBackend) does the showing.
#pragma once

#include "platform/Component.h"
#include "platform/Icon.h"
#include "platform/Types.h"
#include "platform/os/MemInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {

// How the box appears: at once, or after outlines grow from the pointer to its place.
enum TAboutEffect : std::uint8_t { deNone, deExplode };
// isStandard: the icon at its own size; isExtended: the icon at twice its size.
enum TAboutIconStyle : std::uint8_t { isStandard, isExtended };
// bsCustom: the component's own box; bsSystem: the toolkit's plain About message box.
enum TAboutStyle : std::uint8_t { bsCustom, bsSystem };
// bpCenter: centred (see TAboutRelatePos); bpDefault: where the window manager puts it.
enum TAboutPosition : std::uint8_t { bpCenter, bpDefault };
enum TAboutRelatePos : std::uint8_t { brScreen, brOwner };

// The figures the box lists below its separator.
struct TAboutSystemInfo {
    TMemInfo Memory;
    std::string Kernel;  // system name and release, e.g. "Linux 6.1.0"
    std::string Desktop; // the desktop's name; empty when unknown
};

// Reads the figures now from the operating system: one implementation per platform
// (platform/os/LinuxAboutInfo.cpp: /proc/meminfo, uname and XDG_CURRENT_DESKTOP).
TAboutSystemInfo ReadAboutSystemInfo();
// The lines of system figures as the box shows them.
std::vector<std::string> AboutSystemLines(const TAboutSystemInfo& info);

// The outlines of the explode effect: `steps` rectangles growing evenly from the point
// `from` to the box's rectangle `to`, the last one being `to` itself.
std::vector<TRect> ExplodeOutlines(TPoint from, const TRect& to, int steps = 40);

// Everything one showing of the box needs.
struct TAboutContent {
    std::string Caption;
    std::string AppName;
    int AppNameSize = 22; // points
    std::string Version;
    std::string Description;
    std::string Copyright;
    std::string Jump; // the web address, shown as a link
    std::vector<std::string> SystemLines;
    TIcon Icon;       // empty: the application's icon
    TAboutEffect Effect = deNone;
    TAboutIconStyle IconStyle = isExtended;
    TAboutStyle Style = bsCustom;
    TAboutPosition Position = bpCenter;
    TAboutRelatePos RelatePos = brScreen;
};

// Shows one About box. What an implementation must do: build a new box from the
// content on every call, show it modally (placed as Position and RelatePos say, with the
// effect first), and return when the user closes it with its OK button, Enter, Escape or
// the window's close box. The OK button is both the default and the cancel button.
class IAboutDlgBackend {
public:
    virtual ~IAboutDlgBackend() = default;
    virtual void Execute(const TAboutContent& content) = 0;
};

using TAboutDlgBackendFactory = std::function<std::unique_ptr<IAboutDlgBackend>()>;
// Installs the factory that About boxes use; null leaves Execute without a box.
void SetAboutDlgBackendFactory(TAboutDlgBackendFactory factory);

class TAboutDlg : public TComponent {
public:
    explicit TAboutDlg(TComponent* owner) : TComponent(owner) {}
    std::string ClassName() const override { return "TAboutDlg"; }

    const std::string& Appname() const { return content_.AppName; }
    void SetAppname(const std::string& v) { content_.AppName = v; }
    const std::string& CaptionTitle() const { return content_.Caption; }
    void SetCaptionTitle(const std::string& v) { content_.Caption = v; }
    const std::string& Version() const { return content_.Version; }
    void SetVersion(const std::string& v) { content_.Version = v; }
    const std::string& Description() const { return content_.Description; }
    void SetDescription(const std::string& v) { content_.Description = v; }
    const std::string& Copyright() const { return content_.Copyright; }
    void SetCopyright(const std::string& v) { content_.Copyright = v; }
    const std::string& Jump() const { return content_.Jump; }
    void SetJump(const std::string& v) { content_.Jump = v; }
    const TIcon& Icon() const { return content_.Icon; }
    void SetIcon(const TIcon& v) { content_.Icon = v; }
    TAboutEffect Effect() const { return content_.Effect; }
    void SetEffect(TAboutEffect v) { content_.Effect = v; }
    TAboutIconStyle IconStyle() const { return content_.IconStyle; }
    void SetIconStyle(TAboutIconStyle v) { content_.IconStyle = v; }
    int AppNameSize() const { return content_.AppNameSize; }
    void SetAppNameSize(int v) { content_.AppNameSize = v; }
    TAboutStyle Style() const { return content_.Style; }
    void SetStyle(TAboutStyle v) { content_.Style = v; }
    TAboutPosition Position() const { return content_.Position; }
    void SetPosition(TAboutPosition v) { content_.Position = v; }
    TAboutRelatePos RelatePos() const { return content_.RelatePos; }
    void SetRelatePos(TAboutRelatePos v) { content_.RelatePos = v; }

    // Where the figures come from (tests give fixed ones); null reads the system's.
    void SetSystemInfoSource(std::function<TAboutSystemInfo()> source) { infoSource_ = std::move(source); }

    // Builds the box with the current settings and figures, shows it modally and
    // returns when it is closed. True when a box was shown.
    bool Execute();

private:
    TAboutContent content_;
    std::function<TAboutSystemInfo()> infoSource_;
};

} // namespace kelvane
