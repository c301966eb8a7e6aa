// PacingLog: goals, income, rows and the figures of one pacing run (see PacingLog.h).
#include "PacingLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

// Gathers a pacing run as it happens and works out its figures only when asked. Goal, Income and
// FirstReward record events, and Tick turns the state they left into evenly spaced rows, so calls
// are expected in time order. Summary walks the goals from first to last, and both it and Tick
// take their rates from IncomeSince, which rescans the recorded income. The Write methods only
// read the log and can be called at any point.
std::string FormatDuration(double seconds) {
    const long total = std::lround(std::max(seconds, 0.0));
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ldh%02ldm%02lds", total / 3600, total / 60 % 60,
                      total % 60);
    else if (total >= 60)
        std::snprintf(text, sizeof text, "%ldm%02lds", total / 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%lds", total);
    return text;
}

PacingLog::PacingLog(std::string game, int lastTier, std::string rewardName)
    : _game(std::move(game)), _lastTier(lastTier), _rewardName(std::move(rewardName)) {}

void PacingLog::Goal(double seconds, int tier, std::string what) {
    _tier = tier;  // a medal starts the ladder again
    _lastGoal = seconds;
    _goals.push_back({seconds, tier, std::move(what)});
}

void PacingLog::Income(double seconds, int64_t amount) {
    // Zero and negative amounts are dropped, so spending never lowers an income rate.
    if (amount > 0) _income.emplace_back(seconds, amount);
}

void PacingLog::FirstReward(double seconds) {
    if (_firstReward < 0) _firstReward = seconds;
}

void PacingLog::Tick(double seconds, int64_t money) {
    // Catches up on every row that is due: after the row at 60 s, a call at 200 s adds rows at 120
    // and 180, both with the tier and money known now. The first call also adds the row at 0.
    while (_nextRow <= seconds) {
        const double from = std::max(0.0, _nextRow - INCOME_WINDOW);
        // Early rows have a shorter window, so the row at 120 s divides by 2 minutes, not 5. The
        // floor of one second keeps the row at 0 from dividing by zero.
        const double span = std::max(_nextRow - from, 1.0) / 60.0;
        _rows.push_back(
            {_nextRow, _tier, money, IncomeSince(from, _nextRow) / span, _nextRow - _lastGoal});
        _nextRow += ROW_EVERY;
    }
}

double PacingLog::IncomeSince(double from, double to) const {
    double sum = 0;
    // The start is left out and the end counted, so income exactly on the border of two bands
    // falls only in the earlier one.
    for (const auto& [at, amount] : _income)
        if (at > from && at <= to) sum += static_cast<double>(amount);
    return sum;
}

PacingSummary PacingLog::Summary() const {
    PacingSummary s;
    s.firstRewardSeconds = _firstReward;
    double previous = 0;
    for (const PacingGoal& goal : _goals) {
        // The strict comparison keeps the earliest of equally long waits.
        if (goal.seconds - previous > s.longestWaitSeconds) {
            s.longestWaitSeconds = goal.seconds - previous;
            s.longestWaitAt = goal.seconds;
        }
        previous = goal.seconds;
        // Goals after the last tier are ignored, so they cannot lengthen the longest wait.
        if (goal.tier >= _lastTier) {
            s.lastTierSeconds = goal.seconds;
            break;
        }
    }
    const double end =
        s.lastTierSeconds >= 0 ? s.lastTierSeconds : (_rows.empty() ? 0 : _rows.back().seconds);
    // A run that stops short of the last tier also counts the stretch from its final goal to its
    // final row, which no goal closes.
    if (s.lastTierSeconds < 0 && end - previous > s.longestWaitSeconds) {
        s.longestWaitSeconds = end - previous;
        s.longestWaitAt = end;
    }
    // The last band is cut at the end and divided by its real length: an end at 4000 s gives two
    // full bands and one of 400 s. A remainder of a second or less gets no band.
    for (double from = 0; from + 1 < end; from += BAND) {
        const double to = std::min(from + BAND, end);
        s.incomeByBand.push_back(IncomeSince(from, to) / ((to - from) / 60.0));
    }
    return s;
}

void PacingLog::WriteCsv(std::ostream& out) const {
    out << "minutes,tier,money,income_per_minute,wait_minutes\n";
    char line[160];
    for (const PacingRow& r : _rows) {
        std::snprintf(line, sizeof line, "%.1f,%d,%lld,%.1f,%.2f\n", r.seconds / 60, r.tier,
                      static_cast<long long>(r.money), r.incomePerMinute, r.waitSeconds / 60);
        out << line;
    }
}

void PacingLog::WriteMarkdown(std::ostream& out, double everySeconds) const {
    out << "| time | tier | money | income / min | wait since last goal |\n";
    out << "|---:|---:|---:|---:|---:|\n";
    double next = 0;
    for (const PacingRow& r : _rows) {
        // The next due time counts from the row just printed, so with rows a minute apart a
        // spacing of 90 s prints 0, 120 and 240. The small tolerance absorbs rounding.
        if (r.seconds + 1e-6 < next) continue;
        next = r.seconds + everySeconds;
        char line[200];
        std::snprintf(line, sizeof line, "| %s | %d / %d | %lld | %.0f | %s |\n",
                      FormatDuration(r.seconds).c_str(), r.tier, _lastTier,
                      static_cast<long long>(r.money), r.incomePerMinute,
                      FormatDuration(r.waitSeconds).c_str());
        out << line;
    }
}

void PacingLog::WriteSummary(std::ostream& out) const {
    const PacingSummary s = Summary();
    out << "- last tier (" << _lastTier
        << "): " << (s.lastTierSeconds < 0 ? "not reached" : FormatDuration(s.lastTierSeconds))
        << "\n";
    out << "- longest wait for a next goal: " << FormatDuration(s.longestWaitSeconds)
        << " (ending at " << FormatDuration(s.longestWaitAt) << ")\n";
    out << "- first " << _rewardName << ": "
        << (s.firstRewardSeconds < 0 ? "never" : FormatDuration(s.firstRewardSeconds)) << "\n";
    out << "- income per minute, by half hour:";
    char value[32];
    for (double income : s.incomeByBand) {
        std::snprintf(value, sizeof value, " %.0f", income);
        out << value;
    }
    out << "\n";
}
