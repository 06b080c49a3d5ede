#pragma once

#include "platform/font_faces.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What every bench program shares: its main, the ratio summary and the settings made once per run.
namespace bench {

// The median of some figures (the mean of the middle two when their number is even).
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One summary line, "<label> / floor: median <ratio> (min <ratio>)"; the names are full run names
// ("BM_MouseMove/0"). With `counter` set, that user counter is compared instead of the time; with no
// `floor` as well, the counter is itself the ratio, worked out inside each run.
struct Ratio {
    std::string label;
    std::string command;
    std::string floor;
    std::string counter = {};
};

// Prints the usual table, then each command's time over its floor: the median and the minimum of the
// repetitions (--benchmark_repetitions), or of the single run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : m_ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            std::string name = run.run_name.str();
            // Repetitions are runs of one benchmark: "/repeats:N" is left out of the name.
            if (!run.run_name.repetitions.empty())
                name.erase(name.find("/" + run.run_name.repetitions), run.run_name.repetitions.size() + 1);
            m_values[{name, std::string()}].push_back(run.GetAdjustedRealTime());
            for (const auto& [counter, value] : run.counters)
                m_values[{name, counter}].push_back(value.value);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : m_ratios) {
            const auto command = m_values.find({ratio.command, ratio.counter});
            if (ratio.floor.empty()) {
                if (command != m_values.end())
                    std::printf("%s / floor: median %.2f (min %.2f) over %zu runs\n", ratio.label.c_str(),
                                median(command->second),
                                *std::min_element(command->second.begin(), command->second.end()),
                                command->second.size());
                continue;
            }
            const auto floor = m_values.find({ratio.floor, ratio.counter});
            if (command == m_values.end() || floor == m_values.end())
                continue;
            const double medianFloor = median(floor->second);
            const double minFloor = *std::min_element(floor->second.begin(), floor->second.end());
            if (medianFloor <= 0 || minFloor <= 0)
                continue;
            std::printf("%s / floor: median %.2f (min %.2f) over %zu and %zu runs\n", ratio.label.c_str(),
                        median(command->second) / medianFloor,
                        *std::min_element(command->second.begin(), command->second.end()) / minFloor,
                        command->second.size(), floor->second.size());
        }
    }

private:
    std::vector<Ratio> m_ratios;
    std::map<std::pair<std::string, std::string>, std::vector<double>> m_values;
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
