#include "support/bench_main.h"
#include "support/editor_fixture.h"
#include "support/floor_listing.h"

#include "platform/dir_list_box.h"
#include "tile_library_setup/form2.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

// A folder of `count` tile bitmaps with its two index files.
struct TileFolder {
    QTemporaryDir root;
    QString folder;

    explicit TileFolder(int count)
    {
        folder = root.filePath(QStringLiteral("archivio_A1"));
        QDir().mkpath(folder);
        QImage tile(49, 41, QImage::Format_RGB32);
        for (int n = 1; n <= count; ++n) {
            tile.fill(QColor::fromHsv(n % 360, 200, 100 + n % 150));
            tile.save(QStringLiteral("%1/t%2.bmp").arg(folder).arg(n, 5, 10, QChar(u'0')), "BMP");
        }
        QByteArray starts, ends;
        for (int t = 0; t < 10; ++t) {
            starts += QByteArray::number(1 + count / 10 * t) + "\r\n";
            ends += QByteArray::number(count / 10 * (t + 1)) + "\r\n";
        }
        writeText(folder + QStringLiteral("/indiceliststart.txt"), starts);
        writeText(folder + QStringLiteral("/indicelistend.txt"), ends);
    }
};

std::map<int, std::unique_ptr<TileFolder>> folders;

const QString& tileFolder(int count)
{
    std::unique_ptr<TileFolder>& f = folders[count];
    if (!f)
        f = std::make_unique<TileFolder>(count);
    return f->folder;
}

// The editor with its setup window open, as the user has it before choosing the folder.
struct Editor {
    EditorFixture fx;
    std::unique_ptr<Form2> setup = std::make_unique<Form2>(*fx.form, fx.module, fx.form.get());
};

bench::Shared<Editor> shared;

// What the user waits for: the folder listed by the folder change, then the load into archive A.
bool loadArchiveA(Editor& e, const QString& folder)
{
    e.setup->Dir1->setPath(folder);
    e.setup->ChangeFolder();
    e.setup->Command1->click();
    return e.fx.form->ImageList1.Count() == QDir(folder).entryList({QStringLiteral("*.bmp")}, QDir::Files).size();
}

// The floor: the cheapest listing and decoding that gives the same pictures in the same order.
qsizetype floorLoad(const QString& folder, QList<QImage>& images)
{
    images.clear();
    return floor_listing::decodeTiles(folder, images);
}

void BM_LoadArchiveA(benchmark::State& state)
{
    const QString& folder = tileFolder(int(state.range(0)));
    Editor& e = shared.get();
    bool complete = true;
    for (auto _ : state)
        complete = loadArchiveA(e, folder) && complete;
    if (!complete)
        state.SkipWithError("the load did not append every tile");
}

void BM_LoadFloor(benchmark::State& state)
{
    const QString& folder = tileFolder(int(state.range(0)));
    QList<QImage> images;
    for (auto _ : state)
        benchmark::DoNotOptimize(floorLoad(folder, images));
    if (images.size() != state.range(0))
        state.SkipWithError("the floor did not decode every tile");
}

// A user's first load: this program again, in a fresh process that makes one load and tells its time.
void coldRun(benchmark::State& state, const char* what)
{
    const QString& folder = tileFolder(int(state.range(0)));
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--cold"), QLatin1String(what), folder});
        child.waitForFinished(-1);
        bool ok = false;
        const double ms = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&ok);
        if (child.exitCode() != 0 || !ok) {
            state.SkipWithError("the fresh process made no complete load");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_LoadArchiveACold(benchmark::State& state) { coldRun(state, "program"); }
void BM_LoadFloorCold(benchmark::State& state) { coldRun(state, "floor"); }

// In the fresh process: the editor (or nothing, for the floor) set up, then one load timed.
int coldLoad(const char* what, const QString& folder)
{
    QElapsedTimer timer;
    bool complete = false;
    if (std::strcmp(what, "program") == 0) {
        Editor e;
        timer.start();
        complete = loadArchiveA(e, folder);
    } else {
        QList<QImage> images;
        timer.start();
        complete = floorLoad(folder, images) > 0;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%.3f\n", ms);
    return complete ? 0 : 1;
}

BENCHMARK(BM_LoadArchiveA)->Arg(2000)->Arg(32765)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFloor)->Arg(2000)->Arg(32765)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadArchiveACold)->Arg(2000)->Arg(32765)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFloorCold)->Arg(2000)->Arg(32765)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--cold") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        font_faces::install();
        return coldLoad(argv[2], QString::fromLocal8Bit(argv[3]));
    }
    return bench::run(argc, argv,
                      {{"LoadArchiveA warm, 2000 tiles", "BM_LoadArchiveA/2000", "BM_LoadFloor/2000"},
                       {"LoadArchiveA warm, 32765 tiles", "BM_LoadArchiveA/32765", "BM_LoadFloor/32765"},
                       {"LoadArchiveA cold, 2000 tiles", "BM_LoadArchiveACold/2000/iterations:1/manual_time",
                        "BM_LoadFloorCold/2000/iterations:1/manual_time"},
                       {"LoadArchiveA cold, 32765 tiles", "BM_LoadArchiveACold/32765/iterations:1/manual_time",
                        "BM_LoadFloorCold/32765/iterations:1/manual_time"}},
                      [] {
                          shared.reset();
                          folders.clear();
                      });
}
