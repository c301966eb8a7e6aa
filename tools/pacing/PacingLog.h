// PacingLog: what a pacing run records — each new goal the player reaches, each income, and a
// row every simulated minute — and the figures taken from it: when the last tier came, the
// longest wait for a next goal before it, the first reward, and the income per minute along
// the way. Writes the rows as CSV and as a Markdown table.
//
// Depends on: nothing but the standard library.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct PacingGoal {
    double seconds;
    int tier;  // the tier the player stands at after it (a medal starts again at 0)
    std::string what;
};

struct PacingRow {
    double seconds;
    int tier;
    int64_t money;
    double incomePerMinute;  // over the last INCOME_WINDOW seconds
    double waitSeconds;      // since the last new goal
};

struct PacingSummary {
    double lastTierSeconds = -1;    // -1: never reached within the run
    double longestWaitSeconds = 0;  // before the last tier (or the end of the run)
    double longestWaitAt = 0;       // when that wait ended
    double firstRewardSeconds = -1;
    std::vector<double> incomeByBand;  // income per minute in each band up to the last tier
};

class PacingLog {
public:
    static constexpr double INCOME_WINDOW = 300;  // seconds
    static constexpr double ROW_EVERY = 60;       // seconds
    static constexpr double BAND = 1800;          // seconds, for the income summary

    /// `lastTier` is the tier that ends the ladder; `rewardName` says what the first reward is.
    PacingLog(std::string game, int lastTier, std::string rewardName);

    void Goal(double seconds, int tier, std::string what);
    void Income(double seconds, int64_t amount);
    /// The first reward (the first sale, the first craft); later calls are ignored.
    void FirstReward(double seconds);
    /// Adds the rows due up to `seconds`, with the money held now.
    void Tick(double seconds, int64_t money);

    PacingSummary Summary() const;
    const std::vector<PacingRow>& rows() const { return _rows; }
    const std::vector<PacingGoal>& goals() const { return _goals; }
    int lastTier() const { return _lastTier; }
    const std::string& game() const { return _game; }

    void WriteCsv(std::ostream& out) const;
    /// A Markdown table of one row every `everySeconds`, then the goals and the figures.
    void WriteMarkdown(std::ostream& out, double everySeconds) const;
    /// The figures in a few lines of text.
    void WriteSummary(std::ostream& out) const;

private:
    double IncomeSince(double from, double to) const;
    std::string _game;
    int _lastTier;
    std::string _rewardName;
    int _tier = 0;
    double _lastGoal = 0;
    double _firstReward = -1;
    double _nextRow = 0;
    std::vector<PacingGoal> _goals;
    std::vector<std::pair<double, int64_t>> _income;
    std::vector<PacingRow> _rows;
};

/// "1h05m30s", "4m10s", "42s".
std::string FormatDuration(double seconds);
