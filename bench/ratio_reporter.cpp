// SPDX-License-Identifier: MIT
#include "ratio_reporter.h"

#include <cstdio>

#include <unistd.h>

// A terminal gets the console's default output; a pipe or file gets the tabular form.
RatioReporter::RatioReporter(std::vector<Ratio> ratios)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), ratios_(std::move(ratios))
{
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // One time per function name: its iteration run, or its median aggregate when repeated; a
        // later run overwrites an earlier one. Times become nanoseconds, e.g. 250 us gives 250 *
        // 1e9 / 1e6 = 250000.
        if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
            nanoseconds_[run.run_name.function_name] = run.GetAdjustedRealTime() * 1e9
                / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    for (const Ratio &ratio : ratios_) {
        const auto measured = nanoseconds_.find(ratio.measured);
        const auto floor = nanoseconds_.find(ratio.floor);
        // A pair missing either benchmark, such as one filtered out, prints no ratio.
        if (measured == nanoseconds_.end() || floor == nanoseconds_.end())
            continue;
        const double times = measured->second / floor->second;
        std::printf("ratio %s / %s = %.2f\n", ratio.measured.c_str(), ratio.floor.c_str(), times);
    }
}
