#include "platform/qt/QtEndRequests.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kelvane::qt {

namespace {

constexpr int EndSignals[] = {SIGTERM, SIGINT, SIGHUP};
int pipeFds[2] = {-1, -1};
struct sigaction previous[3];

extern "C" void WriteSignalToPipe(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // Non-blocking: should the pipe ever be full, the requests already in it suffice.
    [[maybe_unused]] ssize_t n = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

} // namespace

TQtEndRequests::TQtEndRequests() {
    if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) == 0) {
        notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { SignalArrived(); });
        struct sigaction action {};
        action.sa_handler = &WriteSignalToPipe;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int i = 0; i < 3; ++i)
            ::sigaction(EndSignals[i], &action, &previous[i]);
    }
    // The desktop session ends: the session manager asks every program to save its data
    // (commitData). Kelvane's data is the window position, stored when its window closes,
    // so it closes now. A quit that Qt decides on by itself ends the run the same way.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { Request(0); });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { Request(0); });
    }
}

TQtEndRequests::~TQtEndRequests() {
    if (notifier_) {
        for (int i = 0; i < 3; ++i)
            ::sigaction(EndSignals[i], &previous[i], nullptr);
        delete notifier_;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        pipeFds[0] = pipeFds[1] = -1;
    }
}

void TQtEndRequests::SignalArrived() {
    unsigned char byte = 0;
    int last = 0;
    while (::read(pipeFds[0], &byte, 1) == 1)
        last = byte;
    if (last)
        Request(last);
}

void TQtEndRequests::Request(int reason) {
    if (OnEndRequested)
        OnEndRequested(reason);
}

} // namespace kelvane::qt
