#include "support/bench_main.h"
#include "support/editor_fixture.h"
#include "support/floor_listing.h"
#include "support/floor_screen.h"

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

// Inside one process, after the application and its fonts are set up: the window's construction, its
// start-up and its first paint. What a user waits for is in bench_startup_process.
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

// The editor's first screen as one picture, grabbed once per run.
const QImage& firstScreen()
{
    static const QImage screen = [] {
        Module1 module;
        ScriptedDialog dialogs;
        Form1 form(module, programFolder(), dialogs);
        form.StartUp();
        bench::showAndPaint(form);
        return form.grab().toImage();
    }();
    return screen;
}

// The floor: decoding the same bitmaps as floor_listing does and showing a window of the same
// size with the editor's first screen as one picture.
void BM_StartUpFloor(benchmark::State& state)
{
    const QString folder = programFolder();
    const QImage& screen = firstScreen();
    const QStringList archives = {folder + QStringLiteral("/BMP/archivio_A1"), folder + QStringLiteral("/BMP/archivio_B1")};
    for (auto _ : state) {
        QList<QImage> images;
        for (const QString& archive : archives)
            floor_listing::decodeTiles(archive, images);
        auto window = std::make_unique<FloorScreen>(screen);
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
    return bench::run(argc, argv, {{"StartUp inside the process", "BM_StartUp", "BM_StartUpFloor"}});
}
