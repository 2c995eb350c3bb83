// The floor to measure Kelvane against: a bare Qt 6 widget program doing the same job
// (a 500 ms timer, one pread of /proc/meminfo per tick, three painted bars, a tray icon,
// repainting only when a figure changed) and nothing else.
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Returns the decimal number that follows the first occurrence of name in text, or 0 when name is
// absent; strtoull skips the spaces after the label.
unsigned long long Field(const char* text, const char* name) {
    const char* at = std::strstr(text, name);
    return at ? std::strtoull(at + std::strlen(name), nullptr, 10) : 0;
}

class TMeter : public QWidget {
public:
    // The file is opened once; when the open fails fd_ holds -1, and Sample then reads nothing, so
    // every figure is 0.
    TMeter() : fd_(::open("/proc/meminfo", O_RDONLY | O_CLOEXEC)) {
        setWindowTitle("Qt reference");
        setFixedSize(370, 82);
        QPixmap icon(16, 16);
        icon.fill(Qt::darkBlue);
        tray_.setIcon(QIcon(icon));
        tray_.show();
        // bars_ starts at -1, so this first sample always differs, setting the tooltip and
        // scheduling a paint before the first tick.
        Sample();
        connect(&timer_, &QTimer::timeout, this, [this] { Sample(); });
        timer_.start(500);
    }

private:
    void Sample() {
        char text[8192];
        // Reading at offset 0 rereads the whole file each tick with no seek; one byte is kept back
        // for the terminator.
        const ssize_t n = fd_ >= 0 ? ::pread(fd_, text, sizeof text - 1, 0) : 0;
        text[n > 0 ? n : 0] = 0;
        const auto memTotal = Field(text, "MemTotal:"), memAvail = Field(text, "MemAvailable:");
        const auto swapTotal = Field(text, "SwapTotal:"), swapFree = Field(text, "SwapFree:");
        auto percent = [](unsigned long long part, unsigned long long whole) {
            // A whole of 0 (no swap, for example) gives 0 instead of dividing by zero.
            return whole ? static_cast<int>(part * 100 / whole) : 0;
        };
        const std::array<int, 3> now{percent(memAvail, memTotal), percent(swapFree, swapTotal),
                                     percent(memAvail + swapFree, memTotal + swapTotal)};
        // Unchanged figures leave the tooltip alone and skip the repaint.
        if (now == bars_)
            return;
        bars_ = now;
        tray_.setToolTip(QString("Memory: %1%; Swap: %2%").arg(now[0]).arg(now[1]));
        update();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (int i = 0; i < 3; ++i) {
            const QRect frame(64, 4 + 24 * i, 300, 20);
            p.fillRect(frame, palette().window());
            const QRect inner = frame.adjusted(2, 2, -2, -2);
            // The inner rectangle is 296 pixels wide, so 57 % fills 296 * 57 / 100 = 168 pixels,
            // truncated.
            const int filled = inner.width() * bars_[static_cast<std::size_t>(i)] / 100;
            p.fillRect(QRect(inner.topLeft(), QSize(filled, inner.height())), palette().highlight());
            p.setPen(palette().dark().color());
            // Shrinking by one pixel keeps the outline inside the 300 by 20 frame.
            p.drawRect(frame.adjusted(0, 0, -1, -1));
        }
    }

    int fd_;
    std::array<int, 3> bars_{-1, -1, -1};
    QSystemTrayIcon tray_;
    QTimer timer_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    TMeter meter;
    meter.show();
    return QApplication::exec();
}
