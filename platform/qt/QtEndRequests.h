// Requests from outside to end the program: the signals SIGTERM, SIGINT and SIGHUP, and
// the session manager's logout. Each reaches the loop as a plain callback, so the program
// ends the normal way (the main window closes and stores what it keeps).
//
// A signal handler may do almost nothing safely: it writes the signal number into a
// pipe, and a notifier on the pipe's other end hands it to the loop.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace kelvane::qt {

class TQtEndRequests : public QObject {
public:
    // Installs the handlers; call once, after the QApplication exists.
    TQtEndRequests();
    // Puts the previous handlers back.
    ~TQtEndRequests() override;

    // Called on the loop's thread: with the signal number, or 0 for the session's end.
    std::function<void(int)> OnEndRequested;

private:
    void SignalArrived();
    void Request(int reason);

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace kelvane::qt
