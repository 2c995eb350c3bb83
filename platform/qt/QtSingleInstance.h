// One running copy per user and display. Where the session bus answers, the copy owns a
// well-known name (the program id plus the display) and offers the desktop's activation
// call (org.freedesktop.Application.Activate) on it; a later start calls that and ends.
// Without a usable bus the lock file and local socket of platform/instance do the same.
#pragma once

#include "platform/instance/InstanceLock.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace kelvane::qt {

class TActivationObject;

class TQtSingleInstance : public QObject {
public:
    // Finds out, before the QApplication exists, whether the session bus answers. When
    // none does, the process is pointed away from the bus: Qt itself connects to it (for
    // the tray, say) and would wait 25 seconds for a bus that does not answer, or, with
    // no bus named at all, start one of its own for the display (a daemon that outlives
    // the program).
    static void CheckSessionBus();

    // appId: the program's reverse-DNS id. Call after the QApplication exists.
    explicit TQtSingleInstance(std::string appId);
    ~TQtSingleInstance() override;

    // Becomes the running copy for this display (icPrimary), or asks the running copy to
    // show its window (icShownOther). icFailed when the running copy does not answer,
    // icUnavailable when neither a bus nor a lock can be had; error then says why.
    TInstanceClaim Claim(std::string* error);

    // Called on the loop's thread when a later start asks for the window.
    std::function<void()> OnShowRequested;

    // The bus name used for this display, e.g. io.example.App.x11_0 (empty before Claim
    // or without a bus).
    const std::string& BusName() const { return busName_; }

private:
    // The display this copy shows on, as a name part: x11_0, wayland_wayland_0...
    static std::string DisplayKey();
    TInstanceClaim ClaimOnBus(std::string* error, bool* busUsable);
    TInstanceClaim ClaimWithLock(std::string* error);
    void ShowRequested();

    std::string appId_;
    std::string busName_;
    std::unique_ptr<TActivationObject> activation_;
    std::unique_ptr<TInstanceLock> lock_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace kelvane::qt
