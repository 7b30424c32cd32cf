#include "platform.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

int wakeUp[2] = {-1, -1};

// Nothing but writing one byte is safe here.
void onTerminate(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeUp[1], &byte, 1);
    errno = saved;
}

} // namespace

void platform::quitOnTermination(QApplication &app)
{
    if (wakeUp[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeUp) != 0)
        return;
    for (const int fd : wakeUp)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    auto *notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char bytes[16];
        while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        // As the close button does, for every window, then the loop ends even if a window
        // refused to close.
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

namespace {

// The atoms of the names, asked in one round trip.
template <std::size_t N>
std::array<xcb_atom_t, N> internAtoms(xcb_connection_t *connection, const std::array<const char *, N> &names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies;
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms;
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(reply);
    }
    return atoms;
}

// The property's 32-bit values, or nothing.
std::vector<uint32_t> cardinals(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, type, 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32 && reply->type == type) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

} // namespace

void platform::markRunning()
{
    // Nothing on Unix asks: a package replaces a running program's files safely.
}

namespace {

bool waylandAsked = false;

} // namespace

void platform::choosePlatformPlugin()
{
    // "wayland" alone aborts the program where Qt's Wayland plugin (qt6-wayland) is not installed
    // or no compositor answers; a list is tried in its order. A list given is kept as it is.
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    waylandAsked = asked == "wayland" || asked.startsWith("wayland:");
    if (waylandAsked)
        qputenv("QT_QPA_PLATFORM", asked + ";xcb");
}

void platform::reportPlatformPlugin()
{
    if (waylandAsked && QGuiApplication::platformName() != QLatin1StringView("wayland"))
        std::fputs("journal-calculator: Wayland did not start (no compositor, or Qt's Wayland plugin, Debian's "
                   "qt6-wayland, not installed); the window opens through X11\n",
                   stderr);
}

void platform::provideTahoma()
{
    // Debian's fonts-wine ships a Tahoma-compatible font where fontconfig does not look.
    if (QFontDatabase::families().contains(QLatin1StringView("Tahoma")))
        return;
    for (const char *path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/lib/wine/fonts/tahoma.ttf"}) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(path)) >= 0)
            return;
    }
}

namespace {

// Under Wayland: the window takes whatever size a maximized or full-screen configuration gives
// it (Qt's own title bar offers maximize whatever the window's flags, and the compositor ends a
// window that answers such a configuration with another size), shows its controls where they
// always are, and asks at once to be a normal window again; a normal window is its own size.
class FixedOnWayland final : public QObject {
public:
    FixedOnWayland(QWidget *window, QSize size)
        : QObject(window)
        , m_window(window)
        , m_size(size)
    {
        window->setMinimumSize(size);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(size);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        static constexpr Qt::WindowStates forced = Qt::WindowMaximized | Qt::WindowFullScreen;
        if (event->type() == QEvent::WindowStateChange && (m_window->windowState() & forced)) {
            QTimer::singleShot(0, m_window, [window = m_window] {
                window->setWindowState(window->windowState() & ~forced);
            });
        } else if (event->type() == QEvent::Resize && !(m_window->windowState() & forced)
                   && m_window->size() != m_size) {
            QTimer::singleShot(0, m_window, [this] {
                if (!(m_window->windowState() & forced))
                    m_window->resize(m_size);
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    QSize m_size;
};

} // namespace

void platform::keepFixedSize(QWidget *window)
{
    if (QGuiApplication::platformName() == QLatin1StringView("wayland") && window->minimumSize() == window->maximumSize())
        new FixedOnWayland(window, window->size());
}

QMargins platform::expectedFrameMargins(QWidget *window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    const xcb_window_t client = static_cast<xcb_window_t>(window->winId());
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const auto [request, extents, supported] = internAtoms<3>(
        connection, {"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "_NET_SUPPORTED"});
    // Only a window manager that says it answers the request is asked; without one the frame is
    // nothing anyway.
    const std::vector<uint32_t> atoms = cardinals(connection, screen->root, supported, XCB_ATOM_ATOM);
    if (request == XCB_ATOM_NONE || std::find(atoms.begin(), atoms.end(), request) == atoms.end())
        return {};

    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = client;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    // The window manager answers by setting the property, usually within a millisecond; the
    // window is not shown meanwhile, so waiting a little is better than a jump later.
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 100ms;
    do {
        const std::vector<uint32_t> frame = cardinals(connection, client, extents, XCB_ATOM_CARDINAL);
        if (frame.size() == 4) // left, right, top, bottom
            return QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
        std::this_thread::sleep_for(1ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}
