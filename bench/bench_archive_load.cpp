#include "support/bench_main.h"
#include "support/editor_fixture.h"
#include "support/floor_listing.h"
#include "support/floor_lists.h"

#include "platform/dir_list_box.h"
#include "platform/file_list_box.h"
#include "tile_library_setup/form2.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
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

int bitmapCount(const QString& folder)
{
    return int(QDir(folder).entryList({QStringLiteral("*.bmp")}, QDir::Files).size());
}

// The editor with its setup window open and shown, as the user has it before choosing the folder:
// a shown window's folder and file lists fill their rows.
struct Editor {
    EditorFixture fx;
    std::unique_ptr<Form2> setup = std::make_unique<Form2>(*fx.form, fx.module, fx.form.get());

    Editor()
    {
        setup->setModal(false);
        bench::showAndPaint(*setup);
    }
};

bench::Shared<Editor> shared;

// What the user waits for: the folder listed by the folder change, then the load into archive A.
void loadArchiveA(Editor& e, const QString& folder)
{
    e.setup->Dir1->setPath(folder);
    e.setup->Command1->click();
}

// Whether the last load gave what the user should see: every tile loaded, both lists filled.
bool loadedWhole(Editor& e, const QString& folder)
{
    return e.fx.form->ImageList1.Count() == bitmapCount(folder) && e.setup->File1->count() == e.setup->File1->listCount()
           && e.setup->File1->count() > 0 && e.setup->Dir1->count() > 0;
}

// The floor's window: the two lists the setup window shows, filled with the same rows.
struct FloorLists {
    QWidget window;
    QListWidget* dirs = new QListWidget(&window);
    QListWidget* files = new QListWidget(&window);
    const QIcon open = window.style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = window.style()->standardIcon(QStyle::SP_DirClosedIcon);

    FloorLists()
    {
        window.resize(700, 580);
        dirs->setGeometry(8, 8, 160, 230);
        files->setGeometry(176, 8, 170, 227);
        bench::showAndPaint(window);
    }
};

// The floor: the cheapest listing and decoding that gives the same rows in both lists and the same
// pictures in the same order. The folder list shows the folders from the root down to the folder
// (its path split at each slash) and then its subfolders; the file list every file of the folder.
qsizetype floorLoad(FloorLists& lists, const QString& folder, QList<QImage>& images)
{
    lists.dirs->clear();
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    lists.dirs->addItem(new QListWidgetItem(lists.open, QStringLiteral("/")));
    for (const QString& part : parts)
        lists.dirs->addItem(new QListWidgetItem(lists.open, part));
    for (const QString& name : floor_lists::names(folder, DT_DIR))
        lists.dirs->addItem(new QListWidgetItem(lists.closed, name));
    lists.files->clear();
    const QStringList files = floor_lists::names(folder, DT_REG);
    lists.files->addItems(files);
    images.clear();
    const QString prefix = folder + u'/';
    for (const QString& name : files)
        if (name.endsWith(QLatin1String("bmp"), Qt::CaseInsensitive))
            images.append(floor_listing::decodeBitmap(prefix + name));
    return images.size();
}

bench::Shared<FloorLists> sharedFloor;

QStringList rows(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Each iteration starts from another folder, so that the folder change is made and timed every time.
void BM_LoadArchiveA(benchmark::State& state)
{
    const QString& folder = tileFolder(int(state.range(0)));
    Editor& e = shared.get();
    const QString elsewhere = QFileInfo(folder).absolutePath();
    for (auto _ : state) {
        state.PauseTiming();
        e.setup->Dir1->setPath(elsewhere);
        state.ResumeTiming();
        loadArchiveA(e, folder);
    }
    if (!loadedWhole(e, folder))
        state.SkipWithError("the load did not give every tile and both lists");
}

void BM_LoadFloor(benchmark::State& state)
{
    const QString& folder = tileFolder(int(state.range(0)));
    FloorLists& lists = sharedFloor.get();
    QList<QImage> images;
    for (auto _ : state)
        benchmark::DoNotOptimize(floorLoad(lists, folder, images));
    if (images.size() != state.range(0)) {
        state.SkipWithError("the floor did not decode every tile");
        return;
    }
    // After timing: the floor's rows are the rows the editor's setup window shows.
    Editor& e = shared.get();
    loadArchiveA(e, folder);
    if (rows(*lists.dirs) != rows(*e.setup->Dir1) || rows(*lists.files) != rows(*e.setup->File1))
        state.SkipWithError("the floor's lists differ from the setup window's");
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

// In the fresh process: the editor (or the floor's lists) set up, then one load timed. What is checked
// and torn down afterwards is not part of the time.
int coldLoad(const char* what, const QString& folder)
{
    QElapsedTimer timer;
    double ms = 0;
    bool complete = false;
    if (std::strcmp(what, "program") == 0) {
        Editor e;
        timer.start();
        loadArchiveA(e, folder);
        ms = timer.nsecsElapsed() / 1e6;
        complete = loadedWhole(e, folder);
    } else {
        FloorLists lists;
        QList<QImage> images;
        timer.start();
        const qsizetype decoded = floorLoad(lists, folder, images);
        ms = timer.nsecsElapsed() / 1e6;
        complete = decoded == bitmapCount(folder);
    }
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
                          sharedFloor.reset();
                          folders.clear();
                      });
}
