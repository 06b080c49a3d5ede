// What a user waits for at start: from exec of the real executable to its window's first full paint,
// and to the process's exit once the window is closed, in a private X server. The first full paint is
// seen through the X DAMAGE extension: the window counts as painted when the areas the program has
// drawn cover all of it (Qt gives its windows no background, so only the program's own drawing counts).
// The floor program (startup_floor) is timed the same way, in the same iterations.
//
// Argument 0: a copy of the built program folder with the shipped data; 1: the same copy with archive A
// grown (by copies of its own tiles, named after the shipped ones) until both archives hold 32,767.

#include "support/bench_main.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegion>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int LargeArchiveTotal = 32767;

// A private X server for the whole run, so other programs' windows never count.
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

    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

struct Timing {
    bool painted = false;
    double paintMs = 0;
    double exitMs = 0;
    double peakMiB = 0;
    QByteArray pixels;  // the window as first painted, 32 bits a pixel, when asked for
    QSize size;
};

// Watches the X server's top-level windows for one program run at a time.
class Watcher {
public:
    explicit Watcher(const std::string& display)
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

    bool ready() const { return m_ready; }

    // Runs `argv` with this display, waits for its first full paint, closes its window, waits for its exit.
    Timing run(const std::string& display, const std::vector<std::string>& argv, bool grab)
    {
        Timing timing;
        m_windows.clear();
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
                env.emplace_back(*e);
        env.push_back("DISPLAY=" + display);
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

        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execve(args[0], args.data(), envp.data());
            _exit(127);
        }
        xcb_window_t window = waitForFullPaint(start + std::chrono::seconds(60));
        if (window != XCB_NONE) {
            timing.painted = true;
            timing.paintMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (grab)
                grabWindow(window, timing);
            close(window);
        } else {
            kill(pid, SIGKILL);
        }
        int status = 0;
        rusage usage {};
        wait4(pid, &status, 0, &usage);
        timing.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        timing.peakMiB = usage.ru_maxrss / 1024.0;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            timing.painted = false;
        drain();
        return timing;
    }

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

    xcb_window_t handle(xcb_generic_event_t* e)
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
            if (auto w = m_windows.find(m->window); w != m_windows.end()) {
                w->second.mapped = true;
                if (fullyDrawn(w->second))
                    return m->window;
            }
        } else if (type == m_damageEvent) {
            auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            if (auto w = m_windows.find(d->drawable); w != m_windows.end()) {
                w->second.drawn += QRect(d->area.x, d->area.y, d->area.width, d->area.height);
                if (fullyDrawn(w->second))
                    return d->drawable;
            }
        }
        return XCB_NONE;
    }

    xcb_window_t waitForFullPaint(Clock::time_point deadline)
    {
        const int fd = xcb_get_file_descriptor(m_c);
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                const xcb_window_t done = handle(e);
                free(e);
                if (done != XCB_NONE)
                    return done;
            }
            if (xcb_connection_has_error(m_c))
                return XCB_NONE;
            pollfd p {fd, POLLIN, 0};
            poll(&p, 1, 100);
        }
        return XCB_NONE;
    }

    void grabWindow(xcb_window_t window, Timing& timing)
    {
        const QRect rect = m_windows[window].rect;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            m_c,
            xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t(rect.width()),
                          uint16_t(rect.height()), ~0u),
            nullptr);
        if (!image)
            return;
        const int length = xcb_get_image_data_length(image);
        if (length == rect.width() * rect.height() * 4) {
            timing.pixels = QByteArray(reinterpret_cast<const char*>(xcb_get_image_data(image)), length);
            timing.size = rect.size();
        }
        free(image);
    }

    // As a window manager's close button does.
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
        xcb_aux_sync();
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c))
            free(e);
        m_windows.clear();
    }

    void xcb_aux_sync() { free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = XCB_NONE;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_protocols = XCB_NONE;
    xcb_atom_t m_delete = XCB_NONE;
    bool m_ready = false;
    std::map<xcb_window_t, Window> m_windows;
    QTemporaryDir m_runtime;  // a desktop session's private runtime folder (mode 0700)
};

void copyFolder(const QString& from, const QString& to)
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

int bitmapCount(const QString& folder)
{
    return int(QDir(folder).entryList({QStringLiteral("*.bmp"), QStringLiteral("*.BMP")}, QDir::Files).size());
}

// One program folder per data set and the editor's first screen for it, made at first use.
struct DataSet {
    QTemporaryDir dir;
    QString executable;
    QString pixels;
    QSize size;
};

struct Setting {
    std::unique_ptr<XServer> server = std::make_unique<XServer>();
    std::unique_ptr<Watcher> watcher;
    std::map<int, std::unique_ptr<DataSet>> sets;

    Setting()
    {
        if (!server->display().empty())
            watcher = std::make_unique<Watcher>(server->display());
    }

    DataSet* dataSet(int which)
    {
        std::unique_ptr<DataSet>& set = sets[which];
        if (set)
            return set->size.isEmpty() ? nullptr : set.get();
        set = std::make_unique<DataSet>();
        const QString built = QFileInfo(QStringLiteral(PAVIMO_EXECUTABLE)).absolutePath();
        const QString folder = set->dir.filePath(QStringLiteral("pavimo"));
        copyFolder(built, folder);
        set->executable = folder + QStringLiteral("/pavimo");
        if (which == 1) {
            const QString a = folder + QStringLiteral("/BMP/archivio_A1");
            const QStringList shipped = QDir(a).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
            const int missing = LargeArchiveTotal - bitmapCount(a) - bitmapCount(folder + QStringLiteral("/BMP/archivio_B1"));
            for (int n = 0; n < missing && !shipped.isEmpty(); ++n)
                QFile::copy(a + u'/' + shipped[n % shipped.size()], QStringLiteral("%1/z%2.bmp").arg(a).arg(n, 5, 10, QChar(u'0')));
        }
        // The editor's own first screen, which the floor shows as one picture.
        const Timing first = watcher->run(server->display(), {set->executable.toStdString()}, true);
        if (!first.painted || first.pixels.isEmpty())
            return nullptr;
        set->pixels = set->dir.filePath(QStringLiteral("first_screen.raw"));
        QFile out(set->pixels);
        if (!out.open(QIODevice::WriteOnly) || out.write(first.pixels) != first.pixels.size())
            return nullptr;
        out.close();
        set->size = first.size;
        return set.get();
    }
};

bench::Shared<Setting> shared;

// Each iteration runs the editor and the floor back to back, in turn first, so that the load of a
// shared machine weighs on both alike; the time is the editor's, the floor's and the ratios are counters.
void BM_ProcessStartUp(benchmark::State& state)
{
    Setting& s = shared.get();
    if (!s.watcher || !s.watcher->ready()) {
        state.SkipWithError("no X server with the DAMAGE extension (Xvfb)");
        return;
    }
    DataSet* set = s.dataSet(int(state.range(0)));
    if (!set) {
        state.SkipWithError("the editor did not paint its window");
        return;
    }
    const std::vector<std::string> editor = {set->executable.toStdString()};
    const std::vector<std::string> floor = {STARTUP_FLOOR_EXECUTABLE, QFileInfo(set->executable).absolutePath().toStdString(),
                                            set->pixels.toStdString(), std::to_string(set->size.width()),
                                            std::to_string(set->size.height())};
    Timing sum, floorSum;
    int runs = 0;
    for (auto _ : state) {
        const bool floorFirst = runs % 2 == 1;
        Timing f;
        if (floorFirst)
            f = s.watcher->run(s.server->display(), floor, false);
        const Timing t = s.watcher->run(s.server->display(), editor, false);
        if (!floorFirst)
            f = s.watcher->run(s.server->display(), floor, false);
        if (!t.painted || !f.painted) {
            state.SkipWithError("a window was not painted or a program failed");
            return;
        }
        state.SetIterationTime(t.paintMs / 1000.0);
        sum.paintMs += t.paintMs;
        sum.exitMs += t.exitMs;
        sum.peakMiB = std::max(sum.peakMiB, t.peakMiB);
        floorSum.paintMs += f.paintMs;
        floorSum.exitMs += f.exitMs;
        floorSum.peakMiB = std::max(floorSum.peakMiB, f.peakMiB);
        ++runs;
    }
    if (runs == 0)
        return;
    state.counters["floor_ms"] = floorSum.paintMs / runs;
    state.counters["exit_ms"] = sum.exitMs / runs;
    state.counters["floor_exit_ms"] = floorSum.exitMs / runs;
    state.counters["peak_MiB"] = sum.peakMiB;
    state.counters["floor_peak_MiB"] = floorSum.peakMiB;
    state.counters["paint_ratio"] = sum.paintMs / floorSum.paintMs;
    state.counters["exit_ratio"] = sum.exitMs / floorSum.exitMs;
    state.counters["peak_ratio"] = sum.peakMiB / floorSum.peakMiB;
}

BENCHMARK(BM_ProcessStartUp)->Arg(0)->Iterations(5)->Repetitions(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartUp)->Arg(1)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    const char* shipped = "BM_ProcessStartUp/0/iterations:5/manual_time";
    const char* large = "BM_ProcessStartUp/1/iterations:1/manual_time";
    return bench::run(argc, argv,
                      {{"Exec to first paint, shipped data", shipped, "", "paint_ratio"},
                       {"Exec to exit, shipped data", shipped, "", "exit_ratio"},
                       {"Peak memory, shipped data", shipped, "", "peak_ratio"},
                       {"Exec to first paint, 32767 pictures", large, "", "paint_ratio"},
                       {"Exec to exit, 32767 pictures", large, "", "exit_ratio"},
                       {"Peak memory, 32767 pictures", large, "", "peak_ratio"}},
                      [] { shared.reset(); });
}
