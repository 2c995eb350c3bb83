#include "platform/qt/QtApplication.h"

#include "platform/Form.h"
#include "platform/canvas/ScaleFactor.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtPalette.h"

#include <QApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace kelvane::qt {

namespace {

QtMessageHandler previousHandler = nullptr;

// While the window system is being opened, Qt's fatal error (no display reachable, no
// platform plugin) would abort the process with a core dump; the user gets one line
// and a plain failure status instead.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, text);
        else
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display)
        display = std::getenv("DISPLAY");
    std::fprintf(stderr, "kelvane: cannot open the display %s: %s\n", display ? display : "",
                 text.section('\n', 0, 0).toLocal8Bit().constData());
    std::fflush(stderr);
    ::_exit(1);
}

// The application object, which tells of a change of the desktop's colours. (An event
// filter on the application would see the same event, but it is called for every
// event of every object, the poll timer's included.)
class TColorAwareApplication : public QApplication {
public:
    TColorAwareApplication(int& argc, char** argv, std::function<void()> colorsChanged)
        : QApplication(argc, argv), colorsChanged_(std::move(colorsChanged)) {}
    // From here on a change is not told (the one to tell is going away).
    void StopTelling() { colorsChanged_ = nullptr; }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange && colorsChanged_)
            colorsChanged_();
        return QApplication::event(event);
    }

private:
    std::function<void()> colorsChanged_;
};

} // namespace

TQtApplication::TQtApplication(const char* programName) : argv_{const_cast<char*>(programName), nullptr} {
    // A scale factor Qt would take as it is, within what the window can show.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        if (auto factor = SaneScaleFactor(qgetenv("QT_SCALE_FACTOR").toStdString()))
            qputenv("QT_SCALE_FACTOR", QByteArray::number(*factor));
        else
            qunsetenv("QT_SCALE_FACTOR");
    }
    previousHandler = qInstallMessageHandler(&StartupMessages);
    app_ = std::make_unique<TColorAwareApplication>(argc_, argv_, [this] { UpdateColors(); });
    qInstallMessageHandler(previousHandler);
    // Minimising to the tray hides the only window; that must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    UpdateColors();

    Application().SetBackend(this);
    Application().SetErrorReporter(&errorBox_);
    SetEventLoop(&loop_);
}

TQtApplication::~TQtApplication() {
    SetEventLoop(nullptr);
    Application().SetErrorReporter(nullptr);
    Application().SetBackend(nullptr);
    static_cast<TColorAwareApplication*>(app_.get())->StopTelling();
}

std::unique_ptr<IFormPeer> TQtApplication::CreateFormPeer(TForm& form) {
    form.SetColorResolver(colors_);
    return std::make_unique<TQtFormPeer>(form);
}

void TQtApplication::RunLoop() { QApplication::exec(); }

void TQtApplication::Quit() { QApplication::exit(0); }

void TQtApplication::SetTaskbarEntryVisible(bool) {
    // Here each window has its own taskbar entry, present exactly while it is shown; the
    // platform keeps the entry shown while a form is visible, so a hidden window (the
    // tray's minimising) already takes its entry away.
}

void TQtApplication::UpdateColors() {
    colors_ = ResolverFromPalette(QApplication::palette());
    // Everything on every form is drawn again in the new colours.
    for (TForm* form : Application().Forms())
        Guarded(form, [form, this] { form->SetColorResolver(colors_); });
}

} // namespace kelvane::qt
