// One row of the performance table that `make bench` prints: a figure beside its floor, measured in the same
// run, the ratio first and the goal after it.
#pragma once

#include <cstdio>
#include <string>

namespace bench {

// goal is the largest ratio the figure may reach ("0.5" prints as "<= 0.5x").
inline void PrintTableRow(const std::string& figure, double game, double floor, const std::string& unit,
                          const std::string& floorName, double goal) {
    const double ratio = floor > 0 ? game / floor : 0;
    std::printf("| %s | %.2fx%s | <= %.2gx | %.2f %s | %.2f %s (%s) |\n", figure.c_str(), ratio,
                ratio <= goal ? "" : " (over)", goal, game, unit.c_str(), floor, unit.c_str(), floorName.c_str());
    std::fflush(stdout);
}

// A figure with a plain limit instead of a floor (a scene change against 150 ms).
inline void PrintTableLimit(const std::string& figure, double game, const std::string& unit, double limit,
                            const std::string& note) {
    std::printf("| %s | - | <= %g %s%s | %.2f %s | %s |\n", figure.c_str(), limit, unit.c_str(),
                game <= limit ? "" : " (over)", game, unit.c_str(), note.c_str());
    std::fflush(stdout);
}

}  // namespace bench
