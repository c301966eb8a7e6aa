// Synth: the small synthesiser the generator makes every clip with.
//
// A Sound is mono float samples at one rate. Tones (an oscillator with an ADSR envelope, a
// pitch sweep, vibrato, extra partials and a one-pole low-pass) are added into it at a time
// in seconds. A looping sound has a fixed length and wraps what is written past its end to
// its start, so a note that rings over the loop point continues seamlessly on the next pass.
// Output is 16-bit PCM WAV. Depends on the standard library only.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct Sound {
    int sampleRate = 44100;      // samples per second
    std::vector<float> samples;  // -1..1 once normalised
    bool loop = false;           // writes past the end wrap to the start

    /// Length in seconds.
    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

/// An empty one-shot sound at `sampleRate` Hz that grows as tones are added.
Sound OneShot(int sampleRate = 44100);
/// A silent looping sound of exactly `seconds` seconds.
Sound Loop(double seconds, int sampleRate);

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain as a level 0..1.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.6f;
    float release = 0.08f;

    /// Level at `t` seconds into a note held for `held` seconds.
    float Level(float t, float held) const;
};

/// An extra partial of a tone: frequency ratio to the fundamental and relative amplitude.
struct Partial {
    float ratio = 1.0f;
    float amplitude = 1.0f;
    float decayPerSecond = 0.0f;  // extra exponential fade of this partial
};

struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 0.0f;         // 0: no sweep
    float sweepSeconds = 0.0f;  // 0: the sweep lasts the whole note
    float gain = 0.5f;
    float duty = 0.5f;  // square wave's high share
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float lowPassHz = 0.0f;     // 0: no filter
    float lowPassEndHz = 0.0f;  // 0: the cut-off stays put
    Envelope envelope;
    std::vector<Partial> partials;  // empty: the fundamental alone
    uint32_t seed = 1;              // noise
};

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float MidiHz(float note);

/// Adds `tone` held for `held` seconds (its release follows) starting at `start` seconds.
void AddTone(Sound& sound, double start, float held, const Tone& tone);
/// Adds a tone per MIDI note, all at once, each at the tone's gain divided among them.
void AddChord(Sound& sound, double start, float held, std::span<const int> notes, Tone tone);
/// Adds the notes one after another, `step` seconds apart, each held for `held` seconds.
void AddArpeggio(Sound& sound, double start, float step, float held, std::span<const int> notes,
                 Tone tone);
/// Adds another sound into this one at `start` seconds, scaled by `gain` (rates must match).
void MixInto(Sound& sound, const Sound& other, double start, float gain);

/// Runs a one-pole low-pass over the whole sound; a loop is filtered around its seam.
void LowPass(Sound& sound, float cutoffHz);
/// The largest absolute sample.
float Peak(const Sound& sound);
/// Scales the sound so its peak sits at `dbfs` (e.g. -3 dBFS); silence stays silent.
void NormalisePeak(Sound& sound, float dbfs);
/// Short linear fades at both ends of a one-shot so it starts and stops without a click.
void SoftenEdges(Sound& sound, float seconds);

/// The sound as a 16-bit PCM mono WAV file.
std::vector<uint8_t> EncodeWav(const Sound& sound);
