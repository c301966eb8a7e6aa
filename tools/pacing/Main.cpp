// trio-pacing: plays a game headless with a greedy player for hours of game time and prints
// how its goals come: a table of time, tier, money, income per minute and the wait since the
// last new goal, then the figures. Optionally writes the rows as CSV and a Markdown report.
//
//   trio-pacing mining [--hours 4] [--csv out.csv] [--markdown out.md] [--data dir]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "MiningPacing.h"
#include "PacingLog.h"

namespace {

struct Options {
    std::string game;
    double hours = 4;
    std::string csv, markdown, dataDir = TRIO_DATA_DIR;
};

bool Parse(int argc, char** argv, Options& o) {
    if (argc < 2) return false;
    o.game = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--hours")
            o.hours = std::atof(value.c_str());
        else if (key == "--csv")
            o.csv = value;
        else if (key == "--markdown")
            o.markdown = value;
        else if (key == "--data")
            o.dataDir = value;
        else
            return false;
    }
    return o.hours > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o) || o.game != "mining") {
        std::cerr << "usage: trio-pacing mining [--hours H] [--csv file] [--markdown file] "
                     "[--data dir]\n";
        return 2;
    }
    MiningPacingOptions mining;
    mining.seconds = o.hours * 3600;
    mining.dataDir = o.dataDir;
    const PacingLog log = RunMiningPacing(mining);
    log.WriteMarkdown(std::cout, 600);
    for (const PacingGoal& goal : log.goals())
        std::cout << FormatDuration(goal.seconds) << "  tier " << goal.tier << "  " << goal.what
                  << "\n";
    log.WriteSummary(std::cout);
    if (!o.csv.empty()) {
        std::ofstream out(o.csv);
        log.WriteCsv(out);
    }
    if (!o.markdown.empty()) {
        std::ofstream out(o.markdown);
        log.WriteMarkdown(out, 600);
        log.WriteSummary(out);
    }
    return 0;
}
