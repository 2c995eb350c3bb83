// A backend and window peer that record what the platform asks of them, so forms and
// the application object can be tested without a display.
#pragma once

#include "platform/Application.h"
#include "platform/Form.h"

#include <functional>
#include <string>
#include <vector>

namespace kelvane::testing {

// The state of one fake window. The peer stores its settings here, and for most requests also
// appends a text entry to calls, so tests can check both the result and the order of requests.
struct FakeWindow {
    std::vector<std::string> calls;
    int frameLeft = 0, frameTop = 0, clientWidth = 0, clientHeight = 0;
    bool visible = false;
    TWindowState state = wsNormal;
    TFormBorderStyle border = bsSizeable;
    bool minBox = false, maxBox = false;
    std::vector<std::string> menuCaptions;
    bool hasMenu = false;
    std::vector<TRect> invalidated;
    // The frame sizes the form reads back through FrameExtents. Tests set them directly.
    TFrameExtents extents{};
};

// A peer that writes each request into the FakeWindow it refers to. That window must outlive the
// peer.
class FakePeer : public IFormPeer {
public:
    explicit FakePeer(FakeWindow& w) : w_(w) {}
    void SetFramePos(int left, int top) override {
        w_.frameLeft = left;
        w_.frameTop = top;
        w_.calls.push_back("pos " + std::to_string(left) + "," + std::to_string(top));
    }
    void SetClientSize(int width, int height) override {
        w_.clientWidth = width;
        w_.clientHeight = height;
        w_.calls.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    void SetCaption(const std::string& caption) override { w_.calls.push_back("caption " + caption); }
    void SetIcon(const TIcon&) override { w_.calls.push_back("icon"); }
    // Border settings are stored but not entered in calls.
    void SetBorder(TFormBorderStyle style, bool minBox, bool maxBox) override {
        w_.border = style;
        w_.minBox = minBox;
        w_.maxBox = maxBox;
    }
    // Copies the top-level captions at the moment of the call. A later change shows up in
    // menuCaptions only when SetMenu is called again.
    void SetMenu(TMainMenu* menu) override {
        w_.hasMenu = menu != nullptr;
        w_.menuCaptions.clear();
        if (menu)
            for (int i = 0; i < menu->Items().Count(); ++i)
                w_.menuCaptions.push_back(menu->Items().Items(i)->Caption());
        w_.calls.push_back("menu");
    }
    void SetVisible(bool visible) override {
        w_.visible = visible;
        w_.calls.push_back(visible ? "show" : "hide");
    }
    void SetWindowState(TWindowState state) override {
        w_.state = state;
        w_.calls.push_back("state " + std::to_string(state));
    }
    void BringToFront() override { w_.calls.push_back("front"); }
    // Invalidations are kept apart from calls, so they do not disturb checks on call order.
    void InvalidateRect(const TRect& r) override { w_.invalidated.push_back(r); }
    TFrameExtents FrameExtents() const override { return w_.extents; }
    // The client origin is the frame position plus the left and top frame extents.
    TPoint ClientOrigin() const override {
        return {w_.frameLeft + w_.extents.Left, w_.frameTop + w_.extents.Top};
    }

private:
    FakeWindow& w_;
};

class FakeBackend : public IApplicationBackend {
public:
    // The vector is sized once, to eight, so references into it stay valid while peers are
    // created. A ninth peer makes at() throw.
    std::vector<FakeWindow> windows{std::vector<FakeWindow>(8)}; // stable addresses
    int created = 0;
    int loops = 0;
    bool quit = false;
    std::vector<bool> taskbar;
    // Runs inside RunLoop, standing for the messages the user's actions bring.
    std::function<void()> duringLoop;

    std::unique_ptr<IFormPeer> CreateFormPeer(TForm&) override {
        // Each new form's peer takes the next window, in order of creation.
        return std::make_unique<FakePeer>(windows.at(static_cast<std::size_t>(created++)));
    }
    // Counts every entry. After Quit it returns at once; otherwise it runs duringLoop once and
    // returns, so Run has to call it again to keep going.
    void RunLoop() override {
        ++loops;
        if (quit)
            return;
        if (duringLoop)
            duringLoop();
    }
    void Quit() override { quit = true; }
    void SetTaskbarEntryVisible(bool visible) override { taskbar.push_back(visible); }
};

// Installs a fresh fake backend and error recorder into the application object for the
// duration of a test, and leaves the object as it found it.
class AppFixtureState {
public:
    // Initialize resets the application object before this fixture's backend and recorder are
    // installed. The show flag and the minimise and restore events are reset as well, because
    // tests change them.
    AppFixtureState() {
        Application().Initialize();
        Application().SetBackend(&backend);
        Application().SetErrorReporter(&errors);
        Application().SetShowMainForm(true);
        Application().OnMinimize = nullptr;
        Application().OnRestore = nullptr;
    }
    // Forms are destroyed while the backend still exists. Then the backend and recorder are
    // detached and the object is initialised again.
    ~AppFixtureState() {
        Application().DestroyForms();
        Application().SetBackend(nullptr);
        Application().SetErrorReporter(nullptr);
        Application().SetTaskbarEntryVisible(false);
        Application().Initialize();
    }

    struct Recorder : IErrorReporter {
        std::vector<std::string> messages;
        void ShowError(const std::string& caption, const std::string& message) override {
            // Joined as caption|message, the form the tests compare against.
            messages.push_back(caption + "|" + message);
        }
    };

    FakeBackend backend;
    Recorder errors;
};

} // namespace kelvane::testing
