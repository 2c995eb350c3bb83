/*
 * Docks the program's icon into an X11 system tray over Qt's own xcb connection, following the
 * tray host through its selection. The constructor resolves the screen's root window and the atoms
 * once. Start installs the object as a native event filter, selects structure events on the root
 * and calls Dock, which drops any earlier window and asks the current selection owner to embed a
 * fresh TTrayIconWindow. The filter completes the cycle: an embed notice or a reparenting shows
 * the window and marks it docked, a return to the root or the host's destruction undocks, and a
 * MANAGER announcement docks anew. Changes of Docked() reach the caller only through dockChanged.
 */
#include "platform/qt/tray/XEmbedTray.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace kelvane::qt {

namespace {

// Opcodes and flags of the system-tray and XEmbed protocols, as they appear in client messages and
// in _XEMBED_INFO.
constexpr std::uint32_t SYSTEM_TRAY_REQUEST_DOCK = 0;
constexpr std::uint32_t XEMBED_EMBEDDED_NOTIFY = 0;
constexpr std::uint32_t XEMBED_VERSION = 0;
constexpr std::uint32_t XEMBED_MAPPED = 1;

// WM_SIZE_HINTS flags.
constexpr std::uint32_t PSize = 1u << 3;
constexpr std::uint32_t PMinSize = 1u << 4;
constexpr std::uint32_t PBaseSize = 1u << 8;

// Null when there is no QGuiApplication or it does not run on X11, which is what OnX11 reports and
// what disables the whole tray.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The X screen number of the display, from DISPLAY (":0.1" is screen 1).
int ScreenNumber() {
    // Without DISPLAY, or with no dot after the last colon as in ":0", screen 0 is used; the
    // search starts at the last colon so a dot in a host name is not read as a screen.
    const char* display = std::getenv("DISPLAY");
    if (!display)
        return 0;
    const std::string d(display);
    const auto colon = d.rfind(':');
    const auto dot = d.find('.', colon == std::string::npos ? 0 : colon);
    return dot == std::string::npos ? 0 : std::atoi(d.c_str() + dot + 1);
}

xcb_screen_t* Screen(xcb_connection_t* conn, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
    // A screen number past the last screen yields null, leaving root_ at 0.
    for (int i = 0; it.rem; xcb_screen_next(&it), ++i)
        if (i == number)
            return it.data;
    return nullptr;
}

} // namespace

bool TXEmbedTray::OnX11() { return Connection() != nullptr; }

TXEmbedTray::TXEmbedTray(ITrayIconEvents& events, std::function<void()> dockChanged)
    : events_(events), dockChanged_(std::move(dockChanged)), conn_(Connection()) {
    if (!conn_)
        return;
    const int number = ScreenNumber();
    if (xcb_screen_t* screen = Screen(conn_, number))
        root_ = screen->root;
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(number);
    selection_ = Atom(name.c_str());
    managerAtom_ = Atom("MANAGER");
    xembedAtom_ = Atom("_XEMBED");
}

TXEmbedTray::~TXEmbedTray() { Stop(); }

std::uint32_t TXEmbedTray::Atom(const char* name) const {
    // only_if_exists is 0, so the server creates the atom if it lacks it; the reply call waits for
    // the server, and a failed request gives 0.
    xcb_intern_atom_cookie_t cookie = xcb_intern_atom(conn_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(conn_, cookie, nullptr);
    const std::uint32_t atom = reply ? reply->atom : 0;
    // xcb replies are malloc'ed and belong to the caller; free accepts the null of a failed
    // request.
    std::free(reply);
    return atom;
}

std::uint32_t TXEmbedTray::ManagerWindow() const {
    if (!conn_ || !selection_)
        return 0;
    // The owner is 0 when no tray host holds the selection, and the query is skipped entirely when
    // the connection or the selection atom is missing.
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(conn_, xcb_get_selection_owner(conn_, selection_), nullptr);
    const std::uint32_t owner = reply ? reply->owner : 0;
    std::free(reply);
    return owner;
}

bool TXEmbedTray::HostPresent() const { return ManagerWindow() != 0; }

void TXEmbedTray::WatchRoot() {
    // MANAGER messages go to the root window with the structure-notify mask: add it to
    // whatever this connection already selects there.
    xcb_get_window_attributes_reply_t* attrs =
        xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, root_), nullptr);
    const std::uint32_t mask = (attrs ? attrs->your_event_mask : 0) | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::free(attrs);
    // Setting the event mask replaces this client's whole mask on the window, so the bits read
    // above are kept and only structure-notify is added.
    xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(conn_);
}

void TXEmbedTray::Start(const QIcon& icon, const QString& tip) {
    icon_ = icon;
    tip_ = tip;
    // A second Start, or one without X11, only stores the icon and tip.
    if (!conn_ || started_)
        return;
    started_ = true;
    // From here until Stop removes it, every xcb event of the application passes through
    // nativeEventFilter.
    QCoreApplication::instance()->installNativeEventFilter(this);
    WatchRoot();
    Dock();
}

void TXEmbedTray::Stop() {
    if (!started_)
        return;
    started_ = false;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
    Undock();
}

void TXEmbedTray::SetIcon(const QIcon& icon) {
    icon_ = icon;
    if (window_)
        window_->SetIcon(icon_);
}

void TXEmbedTray::SetTip(const QString& tip) {
    tip_ = tip;
    if (window_)
        window_->SetTip(tip_);
}

void TXEmbedTray::Dock() {
    // Undocking first keeps at most one icon window, so a redock after a host restart begins with
    // a fresh window and Docked() false.
    Undock();
    const std::uint32_t manager = ManagerWindow();
    if (!manager)
        return;
    // Hear of the host's end. A host already gone makes this fail: then there is none.
    const std::uint32_t managerMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // xcb_request_check waits for the server's answer, so a manager window destroyed between the
    // selection query and this request is noticed here rather than as a later asynchronous error.
    if (xcb_generic_error_t* error = xcb_request_check(
            conn_, xcb_change_window_attributes_checked(conn_, manager, XCB_CW_EVENT_MASK, &managerMask))) {
        std::free(error);
        return;
    }
    // manager_ is set only once the select succeeded, so the DestroyNotify case only ever matches
    // a host whose destruction is actually reported.
    manager_ = manager;

    window_ = new TTrayIconWindow(events_);
    window_->SetIcon(icon_);
    window_->SetTip(tip_);
    // winId makes Qt create the native X window without mapping it, giving the id the properties
    // and the dock request need.
    const auto id = static_cast<xcb_window_t>(window_->winId()); // created, not mapped

    const std::uint32_t side = TTrayIconWindow::PreferredSize;
    std::uint32_t hints[18] = {};
    // The flags name the WM_SIZE_HINTS fields that are set: size in words 3 and 4, minimum in 5
    // and 6, base in 15 and 16 of the 18.
    hints[0] = PSize | PMinSize | PBaseSize;
    hints[3] = hints[4] = side;   // width, height
    hints[5] = hints[6] = 16;     // minimum
    hints[15] = hints[16] = side; // base
    xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        18, hints);
    const std::uint32_t info[2] = {XEMBED_VERSION, XEMBED_MAPPED};
    const std::uint32_t infoAtom = Atom("_XEMBED_INFO");
    // _XEMBED_INFO holds the protocol version and flags; the mapped flag asks the embedder to map
    // the window once it is embedded.
    xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, id, infoAtom, infoAtom, 32, 2, info);

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = manager_;
    request.type = Atom("_NET_SYSTEM_TRAY_OPCODE");
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = SYSTEM_TRAY_REQUEST_DOCK;
    request.data.data32[2] = id;
    // With an empty event mask the message goes to the client that created the destination window,
    // which is the tray host.
    xcb_send_event(conn_, 0, manager_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&request));
    xcb_flush(conn_);
}

void TXEmbedTray::Undock() {
    manager_ = 0;
    if (window_) {
        window_->hide();
        // deleteLater leaves destruction to the event loop, so the widget still exists while Qt
        // finishes the event that led here, even when Undock runs inside the filter.
        window_->deleteLater();
        window_ = nullptr;
    }
    // SetDocked reports only real changes, so undocking an icon that was never docked stays
    // silent.
    SetDocked(false);
}

void TXEmbedTray::SetDocked(bool docked) {
    if (docked == docked_)
        return;
    docked_ = docked;
    if (dockChanged_)
        dockChanged_();
}

bool TXEmbedTray::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The id is 0 while no icon window exists, and then the window-specific cases below match
    // nothing.
    const xcb_window_t id = window_ ? static_cast<xcb_window_t>(window_->winId()) : 0;
    // The high bit marks events sent by another client, as the tray's messages are, so it is
    // masked off before the switch.
    switch (event->response_type & 0x7F) {
    case XCB_CLIENT_MESSAGE: {
        auto* cm = reinterpret_cast<xcb_client_message_event_t*>(event);
        // A MANAGER message carries the selection atom in its second word; only the one naming
        // this screen's tray selection leads to a redock.
        if (cm->window == root_ && cm->type == managerAtom_ && cm->data.data32[1] == selection_) {
            // A tray host started (or restarted): dock there.
            Dock();
            return true;
        }
        // The !docked_ check keeps a repeated notice from showing the window again or reporting a
        // second time.
        if (id && cm->window == id && cm->type == xembedAtom_ && cm->data.data32[1] == XEMBED_EMBEDDED_NOTIFY &&
            !docked_) {
            // Embedded: only now does the window appear, inside the host. Qt sees the
            // message too (it keeps its own embedding state), so it is not consumed.
            window_->show();
            SetDocked(true);
        }
        return false;
    }
    case XCB_REPARENT_NOTIFY: {
        auto* rn = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
        if (!id || rn->window != id)
            return false;
        if (rn->parent == root_) {
            // Back on the root window: the host let go of the icon (it quit or dropped it).
            if (docked_)
                Undock();
        } else if (!docked_) {
            // A host that embeds without the XEmbed notice: the reparenting is the sign.
            window_->show();
            SetDocked(true);
        }
        return false;
    }
    case XCB_DESTROY_NOTIFY: {
        auto* dn = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        // This event arrives only because Dock selected structure-notify on the host's window.
        if (manager_ && dn->window == manager_)
            Undock();
        return false;
    }
    default:
        return false;
    }
}

} // namespace kelvane::qt
