// ShellMusic: menu and game loops from a chord cycle, arpeggio, bass, melody and (in the
// game loop) soft drums (see ShellMusic.h).
//
// Each loop is a whole number of bars written into a looping Sound: notes that ring past
// the last bar wrap onto the first, so the file loops without a seam. The melody is drawn
// from the chord under it with a fixed seed, so every build composes the same tune. Only
// the notes' own spans are synthesised, which keeps a 75 s loop cheap.
#include "ShellMusic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <vector>

#include "Output.h"
#include "Random.h"
#include "Synth.h"

namespace {

constexpr int RATE = 44100;  // the mixer's rate (see ShellMusic.h)

struct Chord {
    std::array<int, 3> pad;   // MIDI notes of the pad voicing
    int bass;                 // MIDI note of the bass
    std::vector<int> melody;  // MIDI notes the melody may use over this chord
};

struct Song {
    float beatsPerMinute;
    int bars;  // a multiple of the chord cycle
    std::vector<Chord> cycle;
    bool drums;
    uint64_t seed;
    float melodyLowPass;
};

float BeatSeconds(const Song& song) {
    return 60.0f / song.beatsPerMinute;
}

void AddPad(Sound& sound, const Song& song, double at, const Chord& chord, float gain) {
    Tone pad;
    pad.wave = Wave::Triangle;
    pad.gain = gain;
    pad.lowPassHz = 1100;
    pad.vibratoHz = 0.3f;
    pad.vibratoSemitones = 0.05f;
    pad.envelope = {0.5f, 0.6f, 0.75f, 0.9f};
    const float bar = 4 * BeatSeconds(song);
    AddChord(sound, at, bar - 0.3f, chord.pad, pad);
}

void AddArp(Sound& sound, const Song& song, double at, const Chord& chord, float gain) {
    static constexpr std::array<int, 8> PATTERN{0, 1, 2, 1, 0, 1, 2, 3};
    Tone pluck;
    pluck.wave = Wave::Sine;
    pluck.gain = gain;
    pluck.partials = {{1.0f, 1.0f, 0.0f}, {2.0f, 0.25f, 8.0f}};
    pluck.envelope = {0.004f, 0.35f, 0.0f, 0.2f};
    const float step = BeatSeconds(song) / 2;
    for (size_t i = 0; i < PATTERN.size(); ++i) {
        const int index = PATTERN[i];
        const int note = index < 3 ? chord.pad[index] + 12 : chord.pad[0] + 24;
        pluck.startHz = MidiHz(static_cast<float>(note));
        AddTone(sound, at + step * static_cast<double>(i), step, pluck);
    }
}

void AddBass(Sound& sound, const Song& song, double at, const Chord& chord, bool pulse) {
    Tone bass;
    bass.wave = Wave::Sine;
    bass.gain = 0.55f;
    bass.startHz = MidiHz(static_cast<float>(chord.bass));
    bass.partials = {{1.0f, 1.0f, 0.0f}, {2.0f, 0.3f, 2.0f}};
    const float beat = BeatSeconds(song);
    if (pulse) {
        bass.envelope = {0.01f, 0.2f, 0.4f, 0.12f};
        for (int i = 0; i < 8; ++i)
            AddTone(sound, at + beat * 0.5 * i, beat * 0.35f, bass);
    } else {
        bass.envelope = {0.02f, 0.5f, 0.5f, 0.3f};
        AddTone(sound, at, beat * 1.8f, bass);
        AddTone(sound, at + beat * 2, beat * 1.8f, bass);
    }
}

void AddDrums(Sound& sound, const Song& song, double at, bool light) {
    const float beat = BeatSeconds(song);
    Tone kick;
    kick.wave = Wave::Sine;
    kick.startHz = 120;
    kick.endHz = 45;
    kick.sweepSeconds = 0.12f;
    kick.gain = 0.7f;
    kick.envelope = {0.002f, 0.22f, 0.0f, 0.05f};
    Tone hat;
    hat.wave = Wave::Noise;
    hat.gain = 0.09f;
    hat.lowPassHz = 9000;
    hat.envelope = {0.001f, 0.05f, 0.0f, 0.02f};
    for (int b = 0; b < 4; ++b) {
        if (b % 2 == 0 && !(light && b == 2)) AddTone(sound, at + beat * b, 0.2f, kick);
        hat.seed = static_cast<uint32_t>(at * 100) + static_cast<uint32_t>(b);
        AddTone(sound, at + beat * (b + 0.5), 0.04f, hat);
    }
}

/// Note lengths in beats of the bar's melody, one of a few calm rhythms.
std::vector<float> Rhythm(Rng& rng) {
    static const std::vector<std::vector<float>> RHYTHMS = {
        {2, 2}, {1, 1, 2}, {1.5f, 0.5f, 2}, {1, 1, 1, 1}, {3, 1}, {2, 1, 1}, {1, 0.5f, 0.5f, 2}};
    return RHYTHMS[static_cast<size_t>(rng.Int(0, static_cast<int>(RHYTHMS.size()) - 1))];
}

/// The next melody note: close to the previous one, taken from what the chord allows.
int NextNote(Rng& rng, const std::vector<int>& allowed, int previous) {
    std::vector<int> near;
    for (int note : allowed) {
        if (std::abs(note - previous) <= 5 && note != previous) near.push_back(note);
    }
    if (near.empty()) near = allowed;
    return near[static_cast<size_t>(rng.Int(0, static_cast<int>(near.size()) - 1))];
}

void AddMelodyBar(Sound& sound, const Song& song, double at, const Chord& chord, Rng& rng,
                  int& previous, bool closing) {
    Tone lead;
    lead.wave = Wave::Triangle;
    lead.gain = 0.32f;
    lead.vibratoHz = 5.0f;
    lead.vibratoSemitones = 0.12f;
    lead.lowPassHz = song.melodyLowPass;
    lead.envelope = {0.02f, 0.25f, 0.55f, 0.35f};
    const float beat = BeatSeconds(song);
    // The closing bar of a phrase holds one long note so the phrase breathes.
    const std::vector<float> rhythm = closing ? std::vector<float>{3, 1} : Rhythm(rng);
    double when = at;
    for (size_t i = 0; i < rhythm.size(); ++i) {
        const bool rest = closing && i == 1;
        if (!rest) {
            previous = NextNote(rng, chord.melody, previous);
            lead.startHz = MidiHz(static_cast<float>(previous));
            AddTone(sound, when, rhythm[i] * beat * 0.9f, lead);
        }
        when += rhythm[i] * beat;
    }
}

Sound Compose(const Song& song) {
    const float bar = 4 * BeatSeconds(song);
    Sound sound = Loop(static_cast<double>(bar) * song.bars, RATE);
    Rng rng(song.seed);
    const int cycleBars = static_cast<int>(song.cycle.size());
    int previous = song.cycle.front().melody[song.cycle.front().melody.size() / 2];
    for (int b = 0; b < song.bars; ++b) {
        const Chord& chord = song.cycle[static_cast<size_t>(b % cycleBars)];
        const int section = b / cycleBars;
        const double at = static_cast<double>(bar) * b;
        AddPad(sound, song, at, chord, 0.28f);
        AddArp(sound, song, at, chord, section == 0 ? 0.16f : 0.12f);
        AddBass(sound, song, at, chord, song.drums && section > 0);
        if (song.drums && section > 0) AddDrums(sound, song, at, section == 3);
        if (section > 0) {
            const bool closing = (b % 4) == 3;
            AddMelodyBar(sound, song, at, chord, rng, previous, closing);
        }
    }
    NormalisePeak(sound, -3.0f);
    return sound;
}

/// Chord-tone melody notes across two octaves, plus the ninth above the root.
std::vector<int> Allowed(std::array<int, 3> triad, int root) {
    std::vector<int> notes;
    for (int octave : {12, 24}) {
        for (int n : triad)
            notes.push_back(n + octave);
    }
    notes.push_back(root + 2 + 24);
    std::sort(notes.begin(), notes.end());
    return notes;
}

Chord MakeChord(std::array<int, 3> pad, int bass) {
    const int root = bass % 12 + 48;
    return {pad, bass, Allowed(pad, root)};
}

Song MenuSong() {
    // F major, unhurried: F Dm Bb C Am Dm Gm C, three times round.
    return {84.0f,
            24,
            {MakeChord({57, 60, 65}, 41), MakeChord({57, 62, 65}, 38), MakeChord({58, 62, 65}, 46),
             MakeChord({55, 60, 64}, 48), MakeChord({57, 60, 64}, 45), MakeChord({57, 62, 65}, 38),
             MakeChord({55, 58, 62}, 43), MakeChord({55, 60, 64}, 48)},
            false,
            0x5EED0001u,
            2600.0f};
}

Song GameSong() {
    // A minor with a light pulse: Am F C G Am F Dm E, four times round.
    return {100.0f,
            32,
            {MakeChord({57, 60, 64}, 45), MakeChord({57, 60, 65}, 41), MakeChord({55, 60, 64}, 48),
             MakeChord({55, 59, 62}, 43), MakeChord({57, 60, 64}, 45), MakeChord({57, 60, 65}, 41),
             MakeChord({57, 62, 65}, 38), MakeChord({56, 59, 64}, 40)},
            true,
            0x5EED0002u,
            3000.0f};
}

}  // namespace

void GenerateShellMusic(Output& output) {
    auto menu = std::async(std::launch::async, [] { return Compose(MenuSong()); });
    const Sound game = Compose(GameSong());
    output.Clip("Audio/gameBGM", game);
    output.Clip("Audio/mainBGM", menu.get());
}
