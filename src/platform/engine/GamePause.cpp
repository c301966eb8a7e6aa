/*
 * Keeps one static list of held reasons; Time's scale is saved and zeroed when the list gains its
 * first entry and restored when it empties.
 */
#include "platform/engine/GamePause.h"

#include <algorithm>

#include "platform/engine/Time.h"

GamePause::State& GamePause::S() {
    static State state;
    return state;
}

void GamePause::Hold(std::string_view reason) {
    State& s = S();
    if (IsHeld(reason)) return;
    // Only the first hold saves: after 1.5 is saved, a second would save 0.
    if (s.reasons.empty()) {
        s.resumeScale = Time::timeScale();
        Time::SetTimeScale(0);
    }
    s.reasons.emplace_back(reason);
}

void GamePause::Release(std::string_view reason) {
    State& s = S();
    auto it = std::find(s.reasons.begin(), s.reasons.end(), reason);
    if (it == s.reasons.end()) return;
    s.reasons.erase(it);
    if (s.reasons.empty()) Time::SetTimeScale(s.resumeScale);
}

bool GamePause::IsPaused() {
    return !S().reasons.empty();
}

bool GamePause::IsHeld(std::string_view reason) {
    const State& s = S();
    return std::find(s.reasons.begin(), s.reasons.end(), reason) != s.reasons.end();
}

void GamePause::ReleaseAll() {
    State& s = S();
    // With nothing held, `resumeScale` may be outdated and would overwrite the current scale.
    if (s.reasons.empty()) return;
    s.reasons.clear();
    Time::SetTimeScale(s.resumeScale);
}
