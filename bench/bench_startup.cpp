#include "support/editor_fixture.h"

#include "platform/font_faces.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// The shipped default data, copied once for the whole run.
QString programFolder()
{
    static QTemporaryDir dir;
    static const bool made = (copyDefaultProgramFolder(dir.path()), true);
    Q_UNUSED(made);
    return dir.path();
}

// Shows a window and lets it paint once.
void showAndPaint(QWidget& w)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        std::fprintf(stderr, "window not exposed\n");
    QCoreApplication::processEvents();
}

void BM_StartUp(benchmark::State& state)
{
    const QString folder = programFolder();
    for (auto _ : state) {
        auto module = std::make_unique<Module1>();
        ScriptedDialog dialogs;
        auto form = std::make_unique<Form1>(*module, folder, dialogs);
        form->StartUp();
        showAndPaint(*form);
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
        showAndPaint(*window);
        benchmark::DoNotOptimize(images.size());
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpFloor)->Unit(benchmark::kMillisecond);

// Prints the usual table, then start-up's time over its floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_times.count("BM_StartUp") && m_times.count("BM_StartUpFloor") && m_times["BM_StartUpFloor"] > 0)
            std::printf("StartUp / floor: %.2f\n", m_times["BM_StartUp"] / m_times["BM_StartUpFloor"]);
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    font_faces::install();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
