// trio-pacing: plays a game headless with a greedy player for hours of game time and prints
// how its goals come: a table of time, tier, money, income per minute and the wait since the
// last new goal, the goals in order, then the figures. Optionally writes the rows as CSV, a
// Markdown report and a plot.
//
//   trio-pacing mining|crafting [--hours 4] [--csv out.csv] [--markdown out.md]
//               [--plot out.png] [--title text] [--data dir] [--seed n]
//   trio-pacing raid [--markdown out.md] [--data dir] [--seed n]   (value per minute of raid)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "CraftingPacing.h"
#include "MiningPacing.h"
#include "PacingLog.h"
#include "PacingPlot.h"
#include "RaidPacing.h"

namespace {

struct Options {
    std::string game;
    double hours = 4;
    uint32_t seed = 12345;
    std::string csv, markdown, plot, title, dataDir = TRIO_DATA_DIR;
};

bool Parse(int argc, char** argv, Options& o) {
    if (argc < 2) return false;
    o.game = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--hours")
            o.hours = std::atof(value.c_str());
        else if (key == "--seed")
            o.seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        else if (key == "--csv")
            o.csv = value;
        else if (key == "--markdown")
            o.markdown = value;
        else if (key == "--plot")
            o.plot = value;
        else if (key == "--title")
            o.title = value;
        else if (key == "--data")
            o.dataDir = value;
        else
            return false;
    }
    return o.hours > 0 && (o.game == "mining" || o.game == "crafting" || o.game == "raid");
}

PacingLog Play(const Options& o) {
    if (o.game == "mining") {
        MiningPacingOptions mining;
        mining.seconds = o.hours * 3600;
        mining.dataDir = o.dataDir;
        mining.seed = o.seed;
        return RunMiningPacing(mining);
    }
    CraftingPacingOptions crafting;
    crafting.seconds = o.hours * 3600;
    crafting.dataDir = o.dataDir;
    crafting.seed = o.seed;
    return RunCraftingPacing(crafting);
}

}  // namespace

/// The raid's economy: one table of value per minute per map and difficulty.
int PlayRaids(const Options& o) {
    RaidPacingOptions raid;
    raid.dataDir = o.dataDir;
    raid.seed = o.seed;
    const std::vector<RaidEconomyRow> rows = RunRaidPacing(raid);
    WriteRaidMarkdown(rows, std::cout);
    if (!o.markdown.empty()) {
        std::ofstream out(o.markdown);
        WriteRaidMarkdown(rows, out);
    }
    return rows.empty() ? 1 : 0;
}

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: trio-pacing mining|crafting|raid [--hours H] [--csv file] "
                     "[--markdown file] [--plot file.png] [--title text] [--data dir] "
                     "[--seed n]\n";
        return 2;
    }
    if (o.game == "raid") return PlayRaids(o);
    const PacingLog log = Play(o);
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
        out << "\n";
        log.WriteSummary(out);
    }
    if (!o.plot.empty() && !WritePacingPlot(log, o.title.empty() ? o.game : o.title, o.plot)) {
        std::cerr << "trio-pacing: cannot write " << o.plot << "\n";
        return 1;
    }
    return 0;
}
