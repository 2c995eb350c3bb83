// The display connection over xcb, counting clients through the X-Resource extension.
#include "providers/linux/DisplayConnection.h"

#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply

#include <poll.h>
#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <ctime>

namespace kelvane::provider {

namespace {

// Writing to a server that has gone would raise SIGPIPE, whose default ends the whole
// program. The signal is held back while xcb writes, and one raised then is taken off.
class TSigpipeHeld {
public:
    // Notes whether SIGPIPE was already pending before blocking it, so the destructor takes off
    // only a signal raised while it was held.
    TSigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~TSigpipeHeld() {
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE that came during the hold is taken off with a zero timeout, which returns at
        // once. One that was pending before is left alone.
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec none{0, 0};
            sigtimedwait(&pipe_, nullptr, &none);
        }
        // The old mask comes back only after that, so the signal that was taken off is never
        // delivered.
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    TSigpipeHeld(const TSigpipeHeld&) = delete;
    TSigpipeHeld& operator=(const TSigpipeHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool wasPending_ = false;
};

class TXcbDisplayConnection : public IDisplayConnection {
public:
    ~TXcbDisplayConnection() override { Close(); }

    bool Open() override {
        // Any earlier connection is closed first, so Open can be called again to reconnect.
        Close();
        const char* display = std::getenv("DISPLAY");
        // Without a display name, no connection is tried.
        if (!display || !*display)
            return false;
        TSigpipeHeld held;
        xcb_ = xcb_connect(display, nullptr);
        // A failed connect shows in the connection's error state rather than as a null result, and
        // Close disconnects it either way.
        if (xcb_connection_has_error(xcb_)) {
            Close();
            return false;
        }
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(xcb_, &xcb_res_id);
        // The X-Resource extension must be present, or clients cannot be counted.
        if (!extension || !extension->present || xcb_connection_has_error(xcb_)) {
            Close();
            return false;
        }
        mask_ = xcb_get_setup(xcb_)->resource_id_mask;
        return true;
    }

    void Close() override {
        if (xcb_)
            xcb_disconnect(xcb_);
        xcb_ = nullptr;
    }

    std::uint32_t ResourceIdMask() const override { return mask_; }

    bool Send() override {
        if (!xcb_ || xcb_connection_has_error(xcb_))
            return false;
        TSigpipeHeld held;
        // The request's sequence number is kept so that Receive waits for this reply. The flush
        // sends the request now.
        sequence_ = xcb_res_query_clients(xcb_).sequence;
        return xcb_flush(xcb_) > 0;
    }

    TReply Receive(std::chrono::microseconds wait, std::uint32_t& clients) override {
        if (!xcb_)
            return TReply::Failed;
        // There is one deadline for the whole call, so wake-ups with nothing to read do not
        // lengthen the wait.
        const auto deadline = std::chrono::steady_clock::now() + wait;
        TSigpipeHeld held;
        for (;;) {
            void* reply = nullptr;
            xcb_generic_error_t* error = nullptr;
            // Takes what the server has sent so far without waiting for more.
            if (xcb_poll_for_reply(xcb_, sequence_, &reply, &error)) {
                std::free(error);
                // The poll answered but brought no reply, so the server sent an error, which was
                // freed above.
                if (!reply)
                    return TReply::Failed;
                // The count is copied out before the reply is freed.
                clients = static_cast<xcb_res_query_clients_reply_t*>(reply)->num_clients;
                std::free(reply);
                return TReply::Ready;
            }
            if (xcb_connection_has_error(xcb_))
                return TReply::Failed;
            const auto left = deadline - std::chrono::steady_clock::now();
            if (left <= std::chrono::nanoseconds::zero())
                return TReply::Pending;
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            // 1.5 s left becomes {1, 500000000}.
            const timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
            pollfd fd{xcb_get_file_descriptor(xcb_), POLLIN, 0};
            // Sleeps until the connection is readable or the time left runs out. The loop then
            // polls again, whatever ppoll returned.
            ppoll(&fd, 1, &timeout, nullptr);
        }
    }

private:
    xcb_connection_t* xcb_ = nullptr;
    std::uint32_t mask_ = 0;
    unsigned int sequence_ = 0;
};

} // namespace

std::unique_ptr<IDisplayConnection> MakeDisplayConnection() {
    return std::make_unique<TXcbDisplayConnection>();
}

} // namespace kelvane::provider
