#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QTemporaryDir>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// A private X server and a connection that watches its top-level windows through the DAMAGE
// extension, for benchmarks that time a real program from what reaches the screen. Qt gives its X
// windows no background, so the server paints nothing on its own: every area reported drawn is the
// program's own drawing. No hook is added to the program watched.
namespace x_session {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A copy of a folder and all it holds, hidden files included (a program folder to run on).
inline void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString target = to + it.filePath().mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(it.filePath(), target);
    }
}

// An Xvfb for the whole run (-displayfd, so it never takes another program's display).
class XServer {
public:
    XServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[16] = {};
        ssize_t got = 0;
        while (got < 15) {
            const ssize_t n = read(fds[0], number + got, 15 - got);
            if (n <= 0 || std::strchr(number, '\n'))
                break;
            got += n;
        }
        close(fds[0]);
        if (std::strchr(number, '\n'))
            m_display = std::string(":") + std::string(number, std::strcspn(number, "\n"));
    }

    ~XServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// One program run: its process and its window, from exec to the window's first full paint.
struct Run {
    pid_t pid = -1;
    xcb_window_t window = XCB_NONE;
    Clock::time_point start;
    double paintMs = 0;
};

// How a run ended.
struct Exit {
    bool ok = false;
    double exitMs = 0;
    double peakMiB = 0;
};

// Watches the X server's top-level windows, one program run at a time.
class Watcher {
public:
    explicit Watcher(const std::string& display) : m_display(display)
    {
        m_c = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!damage || !damage->present)
            return;
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_protocols = atom("WM_PROTOCOLS");
        m_delete = atom("WM_DELETE_WINDOW");
        m_ready = true;
    }

    ~Watcher()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }

    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    bool ready() const { return m_ready; }
    xcb_connection_t* connection() const { return m_c; }
    xcb_window_t root() const { return m_root; }

    // Runs `argv` on this display and waits for its window's first full paint; nothing when no
    // window was painted within a minute (the program is then killed).
    std::optional<Run> launch(const std::vector<std::string>& argv)
    {
        m_windows.clear();
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
                env.emplace_back(*e);
        env.push_back("DISPLAY=" + m_display);
        env.push_back("QT_QPA_PLATFORM=xcb");
        if (!std::getenv("XDG_RUNTIME_DIR"))
            env.push_back("XDG_RUNTIME_DIR=" + m_runtime.path().toStdString());
        std::vector<char*> envp, args;
        for (std::string& s : env)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        std::vector<std::string> argCopy = argv;
        for (std::string& s : argCopy)
            args.push_back(s.data());
        args.push_back(nullptr);

        Run run;
        run.start = Clock::now();
        run.pid = fork();
        if (run.pid == 0) {
            execve(args[0], args.data(), envp.data());
            _exit(127);
        }
        run.window = waitForFullPaint(run.start + std::chrono::seconds(60));
        if (run.window == XCB_NONE) {
            kill(run.pid, SIGKILL);
            waitpid(run.pid, nullptr, 0);
            drain();
            return std::nullopt;
        }
        run.paintMs = msSince(run.start);
        return run;
    }

    // Closes the run's window as a window manager's close button does and waits for the exit.
    Exit finish(const Run& run)
    {
        close(run.window);
        int status = 0;
        rusage usage {};
        wait4(run.pid, &status, 0, &usage);
        Exit e;
        e.exitMs = msSince(run.start);
        e.peakMiB = usage.ru_maxrss / 1024.0;
        e.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        drain();
        return e;
    }

    // The window as it stands, 32 bits a pixel; empty when it cannot be read.
    QByteArray grab(xcb_window_t window, QSize& size)
    {
        const QRect rect = m_windows[window].rect;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            m_c,
            xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t(rect.width()), uint16_t(rect.height()), ~0u),
            nullptr);
        if (!image)
            return {};
        QByteArray pixels;
        const int length = xcb_get_image_data_length(image);
        if (length == rect.width() * rect.height() * 4) {
            pixels = QByteArray(reinterpret_cast<const char*>(xcb_get_image_data(image)), length);
            size = rect.size();
        }
        free(image);
        return pixels;
    }

    // Where the window's top-left corner lies on the screen.
    QPoint origin(xcb_window_t window)
    {
        xcb_translate_coordinates_reply_t* r
            = xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0), nullptr);
        const QPoint at = r ? QPoint(r->dst_x, r->dst_y) : QPoint();
        free(r);
        return at;
    }

    // Waits until `area` of the window (window coordinates) is drawn after `since`: the time from
    // `since` to the event, or nothing by `deadline`.
    std::optional<double> waitForDrawing(xcb_window_t window, const QRect& area, Clock::time_point since,
                                         Clock::time_point deadline)
    {
        QRegion drawn;
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                const std::optional<QRect> r = damaged(e, window);
                free(e);
                if (r) {
                    drawn += *r;
                    if (drawn.intersected(area) == QRegion(area))
                        return msSince(since);
                }
            }
            if (!waitForEvents(deadline))
                return std::nullopt;
        }
        return std::nullopt;
    }

    // Waits until the window has drawn nothing for `quiet`, at most until `deadline`.
    void settle(xcb_window_t window, std::chrono::milliseconds quiet, Clock::time_point deadline)
    {
        Clock::time_point last = Clock::now();
        while (Clock::now() < deadline && Clock::now() - last < quiet) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                if (damaged(e, window))
                    last = Clock::now();
                free(e);
            }
            pollfd p {xcb_get_file_descriptor(m_c), POLLIN, 0};
            poll(&p, 1, 5);
        }
    }

    void sync() { free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

private:
    struct Window {
        QRect rect;
        QRegion drawn;
        bool mapped = false;
    };

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        free(r);
        return a;
    }

    bool fullyDrawn(const Window& w) const
    {
        return w.mapped && !w.rect.isEmpty() && w.drawn.intersected(w.rect) == QRegion(w.rect);
    }

    // Keeps track of the top-level windows; the area an event reports drawn in `window`, if any.
    std::optional<QRect> damaged(xcb_generic_event_t* e, xcb_window_t window)
    {
        const uint8_t type = e->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
            if (c->parent == m_root && !c->override_redirect) {
                m_windows[c->window].rect = QRect(0, 0, c->width, c->height);
                xcb_damage_create(m_c, xcb_generate_id(m_c), c->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(m_c);
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            if (auto w = m_windows.find(c->window); w != m_windows.end())
                w->second.rect = QRect(0, 0, c->width, c->height);
        } else if (type == XCB_MAP_NOTIFY) {
            auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            if (auto w = m_windows.find(m->window); w != m_windows.end())
                w->second.mapped = true;
        } else if (type == m_damageEvent) {
            auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            const QRect area(d->area.x, d->area.y, d->area.width, d->area.height);
            if (auto w = m_windows.find(d->drawable); w != m_windows.end())
                w->second.drawn += area;
            if (d->drawable == window)
                return area;
        }
        return std::nullopt;
    }

    bool waitForEvents(Clock::time_point deadline)
    {
        if (xcb_connection_has_error(m_c))
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p {xcb_get_file_descriptor(m_c), POLLIN, 0};
        poll(&p, 1, int(std::clamp<long long>(left, 0, 100)));
        return true;
    }

    xcb_window_t waitForFullPaint(Clock::time_point deadline)
    {
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                const uint8_t type = e->response_type & 0x7f;
                damaged(e, XCB_NONE);
                xcb_window_t w = XCB_NONE;
                if (type == XCB_MAP_NOTIFY)
                    w = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
                else if (type == m_damageEvent)
                    w = reinterpret_cast<xcb_damage_notify_event_t*>(e)->drawable;
                free(e);
                if (auto it = m_windows.find(w); it != m_windows.end() && fullyDrawn(it->second))
                    return w;
            }
            if (!waitForEvents(deadline))
                return XCB_NONE;
        }
        return XCB_NONE;
    }

    void close(xcb_window_t window)
    {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_protocols;
        message.data.data32[0] = m_delete;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(m_c);
    }

    void drain()
    {
        sync();
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c))
            free(e);
        m_windows.clear();
    }

    std::string m_display;
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = XCB_NONE;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_protocols = XCB_NONE;
    xcb_atom_t m_delete = XCB_NONE;
    bool m_ready = false;
    std::map<xcb_window_t, Window> m_windows;
    QTemporaryDir m_runtime;  // a desktop session's private runtime folder (mode 0700)
};

}  // namespace x_session
