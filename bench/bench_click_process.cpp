// What a user waits for at the click that places a tile: from the release of the mouse button over
// the hovered cell to the frame that shows the click's result, in the real executable on a copy of
// the built program folder, in a private X server watched through the X DAMAGE extension (as
// bench_startup_process watches the start). The pointer and the button are driven through the XTEST
// extension, as a user's hand drives them.
//
// Each editor run picks a tile (a click on a type icon, then on a strip slot) and places it on empty
// cells one after the other: the pointer moves to the cell, the hover preview follows, then the
// button is pressed and released. The hover preview covers the placed tile, so the click's result on
// the screen is the picked type's new counts: the frame that shows its available count drawn anew.
// The floor program (click_floor) shows the editor's screen as one picture and, at each release,
// copies the picture and draws the same tile where the editor places it; its frame is the tile's
// area drawn. Both are timed the same way, in the same iterations.

#include "support/bench_main.h"
#include "support/x_session.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xcb/xtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using x_session::Clock;
using x_session::Watcher;
using x_session::XServer;
using namespace std::chrono_literals;

constexpr int FirstCell = 57;
constexpr int ClicksPerRun = 8;
constexpr int TileType = 2;
constexpr int Slot = 3;

int px(int twips)
{
    return (twips + 7) / 15;
}

// Line `line` (1-based) of a number file, as a number.
int numberAt(const QString& path, int line)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = f.readAll().split('\n');
    return line <= lines.size() ? lines[line - 1].trimmed().toInt() : 0;
}

// The mouse, through XTEST; positions on the screen.
void moveTo(xcb_connection_t* c, xcb_window_t root, QPoint at)
{
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(at.x()), int16_t(at.y()), 0);
    xcb_flush(c);
}

void button(xcb_connection_t* c, bool press)
{
    xcb_test_fake_input(c, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c);
}

// The places of the editor's window, in window coordinates, found from its board's green sheet border.
struct Layout {
    std::vector<QPoint> cells;  // the centres of the cells clicked, in turn
    QPoint tileOffset;          // from a cell's centre to its tile's top-left corner
    QPoint icon;                // type icon TileType
    QPoint slot;                // strip slot Slot
    QPoint idle;                // the window's own surface, on no control
    QRect available;            // the available count of TileType
    QRect board;                // the board's drawing area
};

std::optional<Layout> findLayout(const QByteArray& pixels, QSize size, const QString& programFolder)
{
    const auto* p = reinterpret_cast<const quint32*>(pixels.constData());
    for (int i = 0; i < size.width() * size.height(); ++i) {
        if ((p[i] & 0xFFFFFF) != 0x00FF00)
            continue;
        // The border runs through pixel 1 of the board's drawing area, which lies 9 px into the client area.
        const QPoint board(i % size.width() - 1, i / size.width() - 1);
        const QPoint client = board - QPoint(9, 9);
        Layout l;
        for (int n = FirstCell; n < FirstCell + ClicksPerRun; ++n) {
            const int cx = numberAt(programFolder + QStringLiteral("/data/pavimox.txt"), n) + 1800;
            const int cy = numberAt(programFolder + QStringLiteral("/data/pavimoy.txt"), n) + 900;
            l.cells.push_back(board + QPoint(px(cx), px(cy)));
            l.tileOffset = QPoint(px(cx - 360) - px(cx), px(cy - 322) - px(cy));
        }
        l.icon = client + QPoint(px(13440) + px(120) + px(735) / 2, px(1320 + 720 * TileType) + px(615) / 2);
        l.slot = client + QPoint(px(120) + px(960 + 840 * Slot) + px(615) / 2, px(7680) + px(360) + px(615) / 2);
        l.idle = client + QPoint(3, 3);
        l.board = QRect(board, QSize(881, 501));
        // Label17(t) in Frame4, inside the frame's one-pixel border.
        l.available = QRect(client + QPoint(px(13440) + px(960) + 1, px(1320 + 720 * TileType) + 1), QSize(px(495) - 2, px(255) - 2));
        return l;
    }
    return std::nullopt;
}

// The tile the strip slot shows after a click on the type icon: START of the type plus the slot.
QString pickedTileFile(const QString& programFolder)
{
    const QString archive = programFolder + QStringLiteral("/BMP/archivio_A1");
    const int index = numberAt(archive + QStringLiteral("/indiceliststart.txt"), TileType + 1) + Slot;
    const QStringList names = QDir(archive).entryList({QStringLiteral("*bmp"), QStringLiteral("*BMP")}, QDir::Files,
                                                      QDir::Name | QDir::IgnoreCase);
    return index >= 1 && index <= names.size() ? archive + u'/' + names[index - 1] : QString();
}

struct Setting {
    std::unique_ptr<XServer> server = std::make_unique<XServer>();
    std::unique_ptr<Watcher> watcher;
    QTemporaryDir dir;
    QString executable;
    QString programFolder;
    QString tileFile;
    QSize tileSize;
    std::optional<Layout> layout;
    QString pixels;  // the editor's screen as the user clicks, for the floor
    QSize size;

    Setting()
    {
        if (server->display().empty())
            return;
        watcher = std::make_unique<Watcher>(server->display());
        programFolder = dir.filePath(QStringLiteral("pavimo"));
        x_session::copyFolder(QFileInfo(QStringLiteral(PAVIMO_EXECUTABLE)).absolutePath(), programFolder);
        executable = programFolder + QStringLiteral("/pavimo");
        tileFile = pickedTileFile(programFolder);
        tileSize = QImageReader(tileFile, "bmp").size();
    }

    void moveAndSettle(xcb_window_t window, QPoint at, std::chrono::milliseconds quiet)
    {
        moveTo(watcher->connection(), watcher->root(), watcher->origin(window) + at);
        watcher->settle(window, quiet, Clock::now() + 2s);
    }

    // Clicks each cell of the layout in turn; the time from each release to the drawing of `shown`
    // (or, with no area, of the tile's area at that cell).
    std::vector<double> clicks(xcb_window_t window, std::optional<QRect> shown)
    {
        std::vector<double> ms;
        xcb_connection_t* c = watcher->connection();
        for (const QPoint& cell : layout->cells) {
            moveAndSettle(window, cell, 100ms);
            button(c, true);
            watcher->sync();
            watcher->settle(window, 30ms, Clock::now() + 1s);
            const Clock::time_point released = Clock::now();
            button(c, false);
            const QRect area = shown ? *shown : QRect(cell + layout->tileOffset, tileSize);
            const std::optional<double> drawn = watcher->waitForDrawing(window, area, released, released + 5s);
            if (!drawn)
                return {};
            ms.push_back(*drawn);
            watcher->settle(window, 30ms, Clock::now() + 1s);
        }
        return ms;
    }

    // One editor run: a tile picked, then the timed clicks on empty cells.
    std::vector<double> editorRun()
    {
        const std::optional<x_session::Run> run = watcher->launch({executable.toStdString()});
        if (!run)
            return {};
        const xcb_window_t w = run->window;
        if (!layout) {
            QSize shown;
            layout = findLayout(watcher->grab(w, shown), shown, programFolder);
        }
        std::vector<double> ms;
        if (layout) {
            for (const QPoint& at : {layout->icon, layout->slot}) {
                moveAndSettle(w, at, 50ms);
                button(watcher->connection(), true);
                button(watcher->connection(), false);
                watcher->settle(w, 100ms, Clock::now() + 2s);
            }
            moveAndSettle(w, layout->idle, 50ms);
            if (pixels.isEmpty()) {
                const QByteArray screen = watcher->grab(w, size);
                const QString path = dir.filePath(QStringLiteral("screen.raw"));
                QFile out(path);
                if (out.open(QIODevice::WriteOnly) && out.write(screen) == screen.size())
                    pixels = path;
            }
            ms = clicks(w, layout->available);
        }
        if (!watcher->finish(*run).ok)
            return {};
        return ms;
    }

    std::vector<double> floorRun()
    {
        const std::vector<std::string> argv = {CLICK_FLOOR_EXECUTABLE, pixels.toStdString(), std::to_string(size.width()),
                                               std::to_string(size.height()), tileFile.toStdString(),
                                               std::to_string(layout->tileOffset.x()), std::to_string(layout->tileOffset.y()),
                                               std::to_string(layout->board.x()), std::to_string(layout->board.y()),
                                               std::to_string(layout->board.width()), std::to_string(layout->board.height())};
        const std::optional<x_session::Run> run = watcher->launch(argv);
        if (!run)
            return {};
        const std::vector<double> ms = clicks(run->window, std::nullopt);
        if (!watcher->finish(*run).ok)
            return {};
        return ms;
    }
};

bench::Shared<Setting> shared;

// Each iteration runs the editor and the floor back to back, in turn first, so that the load of a
// shared machine weighs on both alike; the time is the median of the editor's clicks, the floor's
// median and the ratio are counters.
void BM_ClickToScreen(benchmark::State& state)
{
    Setting& s = shared.get();
    if (!s.watcher || !s.watcher->ready()) {
        state.SkipWithError("no X server with the DAMAGE extension (Xvfb)");
        return;
    }
    if (s.tileSize.isEmpty()) {
        state.SkipWithError("no tile bitmap for the picked strip slot");
        return;
    }
    if (s.pixels.isEmpty() && (s.editorRun().empty() || s.pixels.isEmpty())) {
        state.SkipWithError("the editor's clicks did not reach the screen");
        return;
    }
    std::vector<double> editor, floor;
    int runs = 0;
    for (auto _ : state) {
        const bool floorFirst = runs % 2 == 1;
        std::vector<double> f;
        if (floorFirst)
            f = s.floorRun();
        const std::vector<double> e = s.editorRun();
        if (!floorFirst)
            f = s.floorRun();
        if (e.empty() || f.empty()) {
            state.SkipWithError("a click did not reach the screen or a program failed");
            return;
        }
        state.SetIterationTime(bench::median(e) / 1000.0);
        editor.insert(editor.end(), e.begin(), e.end());
        floor.insert(floor.end(), f.begin(), f.end());
        ++runs;
    }
    if (runs == 0)
        return;
    state.counters["floor_ms"] = bench::median(floor);
    state.counters["click_ratio"] = bench::median(editor) / bench::median(floor);
}

BENCHMARK(BM_ClickToScreen)->Iterations(1)->Repetitions(7)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"Click to screen", "BM_ClickToScreen/iterations:1/manual_time", "", "click_ratio"}},
                      [] { shared.reset(); });
}
