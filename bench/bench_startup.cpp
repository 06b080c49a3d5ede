#include "support/bench_main.h"
#include "support/editor_fixture.h"

#include <QDir>
#include <QImageReader>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The shipped default data, copied once for the whole run.
QString programFolder()
{
    static QTemporaryDir dir;
    static const bool made = (copyDefaultProgramFolder(dir.path()), true);
    Q_UNUSED(made);
    return dir.path();
}

void BM_StartUp(benchmark::State& state)
{
    const QString folder = programFolder();
    for (auto _ : state) {
        auto module = std::make_unique<Module1>();
        ScriptedDialog dialogs;
        auto form = std::make_unique<Form1>(*module, folder, dialogs);
        form->StartUp();
        bench::showAndPaint(*form);
        benchmark::DoNotOptimize(form->ImageList2.Count());
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// The floor: decoding the same bitmaps and showing an empty window of the same size.
void BM_StartUpFloor(benchmark::State& state)
{
    const QString folder = programFolder();
    const QStringList archives = {folder + QStringLiteral("/BMP/archivio_A1"), folder + QStringLiteral("/BMP/archivio_B1")};
    for (auto _ : state) {
        QList<QImage> images;
        for (const QString& archive : archives) {
            const QDir dir(archive);
            for (const QString& name : dir.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name))
                images << QImageReader(dir.filePath(name)).read();
        }
        auto window = std::make_unique<QMainWindow>();
        window->resize(1016, 735);
        window->setWindowState(Qt::WindowMaximized);
        bench::showAndPaint(*window);
        benchmark::DoNotOptimize(images.size());
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"StartUp", "BM_StartUp", "BM_StartUpFloor"}});
}
