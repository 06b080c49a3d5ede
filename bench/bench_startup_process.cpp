// What a user waits for at start: from exec of the real executable to its window's first full paint,
// and to the process's exit once the window is closed, in a private X server. The first full paint is
// seen through the X DAMAGE extension: the window counts as painted when the areas the program has
// drawn cover all of it (Qt gives its windows no background, so only the program's own drawing counts).
// The floor program (startup_floor) is timed the same way, in the same iterations.
//
// Argument 0: a copy of the built program folder with the shipped data; 1: the same copy with archive A
// grown (by copies of its own tiles, named after the shipped ones) until both archives hold 32,767.

#include "support/bench_main.h"
#include "support/x_session.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using x_session::Watcher;
using x_session::XServer;

constexpr int LargeArchiveTotal = 32767;

struct Timing {
    bool painted = false;
    double paintMs = 0;
    double exitMs = 0;
    double peakMiB = 0;
    QByteArray pixels;  // the window as first painted, 32 bits a pixel, when asked for
    QSize size;
};

// Runs `argv`, waits for its first full paint, closes its window and waits for its exit.
Timing runOnce(Watcher& watcher, const std::vector<std::string>& argv, bool grab)
{
    Timing timing;
    const std::optional<x_session::Run> run = watcher.launch(argv);
    if (!run)
        return timing;
    timing.paintMs = run->paintMs;
    if (grab)
        timing.pixels = watcher.grab(run->window, timing.size);
    const x_session::Exit exit = watcher.finish(*run);
    timing.painted = exit.ok;
    timing.exitMs = exit.exitMs;
    timing.peakMiB = exit.peakMiB;
    return timing;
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
        x_session::copyFolder(built, folder);
        set->executable = folder + QStringLiteral("/pavimo");
        if (which == 1) {
            const QString a = folder + QStringLiteral("/BMP/archivio_A1");
            const QStringList shipped = QDir(a).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
            const int missing = LargeArchiveTotal - bitmapCount(a) - bitmapCount(folder + QStringLiteral("/BMP/archivio_B1"));
            for (int n = 0; n < missing && !shipped.isEmpty(); ++n)
                QFile::copy(a + u'/' + shipped[n % shipped.size()], QStringLiteral("%1/z%2.bmp").arg(a).arg(n, 5, 10, QChar(u'0')));
        }
        // The editor's own first screen, which the floor shows as one picture.
        const Timing first = runOnce(*watcher, {set->executable.toStdString()}, true);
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
            f = runOnce(*s.watcher, floor, false);
        const Timing t = runOnce(*s.watcher, editor, false);
        if (!floorFirst)
            f = runOnce(*s.watcher, floor, false);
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
