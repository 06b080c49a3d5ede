#pragma once

#include "platform/font_faces.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What every bench program shares: its main, the ratio summary and the settings made once per run.
namespace bench {

// One summary line, "<label> / floor: <ratio>"; the names are full run names ("BM_MouseMove/0").
struct Ratio {
    std::string label;
    std::string command;
    std::string floor;
};

// Prints the usual table, then each command's time over its floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : m_ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The median of repetitions when there are any, otherwise the single run.
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_times[name] = run.GetAdjustedRealTime();
                m_fromMedian[name] = true;
            } else if (run.run_type == Run::RT_Iteration && !m_fromMedian[name]) {
                m_times[name] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : m_ratios) {
            const auto command = m_times.find(ratio.command);
            const auto floor = m_times.find(ratio.floor);
            if (command != m_times.end() && floor != m_times.end() && floor->second > 0)
                std::printf("%s / floor: %.2f\n", ratio.label.c_str(), command->second / floor->second);
        }
    }

private:
    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_times;
    std::map<std::string, bool> m_fromMedian;
};

// A setting made at its first use, so that only the benchmarks selected pay for it, and then shared.
template <class T>
class Shared {
public:
    T& get()
    {
        if (!m_value)
            m_value = std::make_unique<T>();
        return *m_value;
    }
    // Windows must go while the application still stands.
    void reset() { m_value.reset(); }

private:
    std::unique_ptr<T> m_value;
};

// Lets a shown window be exposed and paint once; a window that never shows is said on stderr.
inline void waitUntilPainted(QWidget& w)
{
    if (!QTest::qWaitForWindowExposed(&w))
        std::fprintf(stderr, "window not exposed\n");
    QCoreApplication::processEvents();
}

// Shows a window and lets it paint once.
inline void showAndPaint(QWidget& w)
{
    w.show();
    waitUntilPainted(w);
}

// The main of a bench program: offscreen unless another platform is asked for, the editor's fonts, the
// benchmarks, then the ratios; `cleanUp` runs before the benchmark library shuts down.
inline int run(int argc, char** argv, std::vector<Ratio> ratios, const std::function<void()>& cleanUp = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    font_faces::install();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (cleanUp)
        cleanUp();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
