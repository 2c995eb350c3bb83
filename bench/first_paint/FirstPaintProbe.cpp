// Waits for the first drawing into a new top-level window whose name matches a pattern,
// and prints when it happened: the X server reports it through the DAMAGE extension, so
// the probe sleeps in one blocking read and costs the program under test nothing.
//
//   kelvane_first_paint_probe PATTERN [TIMEOUT_SECONDS]
//
// Prints "ready" once it listens, then the CLOCK_MONOTONIC time in seconds of the first
// damage to a matching window, and exits 0; exits 1 on a timeout, 2 without DAMAGE.
// Windows are followed from their creation on, so start the program after "ready".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <regex.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

std::string WindowName(Display* dpy, Window w) {
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success && data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (name.empty()) {
        char* old = nullptr;
        if (XFetchName(dpy, w, &old) && old) {
            name = old;
            XFree(old);
        }
    }
    return name;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; } // windows come and go

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATTERN [TIMEOUT_SECONDS]\n", argv[0]);
        return 2;
    }
    regex_t pattern;
    if (regcomp(&pattern, argv[1], REG_EXTENDED | REG_NOSUB) != 0)
        return 2;
    const double deadline = Now() + (argc > 2 ? std::atof(argv[2]) : 30.0);
    Display* dpy = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!dpy || !XDamageQueryExtension(dpy, &damageEvent, &damageError))
        return 2;
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
    std::printf("ready\n");
    std::fflush(stdout);

    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == CreateNotify) {
                XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (ev.type == damageEvent + XDamageNotify) {
                const auto* d = reinterpret_cast<XDamageNotifyEvent*>(&ev);
                const double at = Now();
                if (regexec(&pattern, WindowName(dpy, d->drawable).c_str(), 0, nullptr, 0) == 0) {
                    std::printf("%.6f\n", at);
                    return 0;
                }
                XDamageSubtract(dpy, d->damage, None, None); // report its next drawing too
            }
        }
        const double left = deadline - Now();
        if (left <= 0)
            return 1;
        pollfd p{ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left * 1000) + 1);
    }
}
