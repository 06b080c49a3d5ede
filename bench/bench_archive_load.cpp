#include "support/bench_main.h"
#include "support/editor_fixture.h"

#include "platform/dir_list_box.h"
#include "tile_library_setup/form2.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int TileCount = 2000;

// An editor with its setup window open on a folder of 2000 tile bitmaps, made once per run.
struct LoadSetting {
    EditorFixture fx;
    QTemporaryDir root;
    QString folder;
    std::unique_ptr<Form2> setup;

    LoadSetting()
    {
        folder = root.filePath(QStringLiteral("archivio_A1"));
        QDir().mkpath(folder);
        QImage tile(49, 41, QImage::Format_RGB32);
        for (int n = 1; n <= TileCount; ++n) {
            tile.fill(QColor::fromHsv(n % 360, 200, 100 + n % 150));
            tile.save(QStringLiteral("%1/t%2.bmp").arg(folder).arg(n, 4, 10, QChar(u'0')), "BMP");
        }
        QByteArray starts, ends;
        for (int t = 0; t < 10; ++t) {
            starts += QByteArray::number(1 + 200 * t) + "\r\n";
            ends += QByteArray::number(200 + 200 * t) + "\r\n";
        }
        writeText(folder + QStringLiteral("/indiceliststart.txt"), starts);
        writeText(folder + QStringLiteral("/indicelistend.txt"), ends);
        setup = std::make_unique<Form2>(*fx.form, fx.module, fx.form.get());
    }
};

bench::Shared<LoadSetting> shared;

// What the user waits for: the folder listed by the folder change, then the load into archive A.
void BM_LoadArchiveA(benchmark::State& state)
{
    LoadSetting& s = shared.get();
    s.setup->Dir1->setPath(s.folder);
    for (auto _ : state) {
        s.setup->ChangeFolder();
        s.setup->Command1->click();
    }
    if (s.fx.form->ImageList1.Count() != TileCount)
        state.SkipWithError("the load did not append every tile");
}
BENCHMARK(BM_LoadArchiveA)->Unit(benchmark::kMillisecond);

// The floor: the same folder listed and every tile bitmap decoded by QImage into a list.
void BM_LoadFloor(benchmark::State& state)
{
    LoadSetting& s = shared.get();
    QList<QImage> images;
    for (auto _ : state) {
        images.clear();
        const QStringList names = QDir(s.folder).entryList(QDir::Files, QDir::Name);
        for (const QString& name : names)
            if (name.endsWith(QLatin1String("bmp")))
                images.append(QImage(s.folder + u'/' + name));
        benchmark::DoNotOptimize(images);
    }
}
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"LoadArchiveA", "BM_LoadArchiveA", "BM_LoadFloor"}}, [] { shared.reset(); });
}
