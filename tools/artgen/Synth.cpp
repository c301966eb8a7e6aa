// Synth: oscillators, envelopes, mixing and WAV encoding (see Synth.h).
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Random.h"

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

/// Adds `value` at sample `index`, growing a one-shot or wrapping a loop.
void Deposit(Sound& sound, int64_t index, float value) {
    // A one-shot drops samples before its start, while a loop wraps them to its end. C++ keeps the
    // sign in %, hence the second step: with 100 samples, index -3 gives -3, then 97.
    if (index < 0) {
        if (!sound.loop) return;
        const auto size = static_cast<int64_t>(sound.samples.size());
        index = ((index % size) + size) % size;
    }
    if (sound.loop) {
        sound.samples[static_cast<size_t>(index) % sound.samples.size()] += value;
        return;
    }
    // Growing with zeros leaves silence in any gap before a late note, and makes a one-shot end at
    // its last deposited sample.
    if (static_cast<size_t>(index) >= sound.samples.size()) {
        sound.samples.resize(static_cast<size_t>(index) + 1, 0.0f);
    }
    sound.samples[static_cast<size_t>(index)] += value;
}

/// One period of a wave at phase 0..1.
float Oscillate(Wave wave, float phase, float duty, Rng& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(TWO_PI * phase);
        case Wave::Square:
            return phase < duty ? 0.8f : -0.8f;
        case Wave::Triangle:
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Noise:
            return noise.Uniform() * 2.0f - 1.0f;
    }
    return 0.0f;
}

/// One-pole low-pass coefficient for a cut-off at a sample rate.
float PoleCoefficient(float cutoffHz, int sampleRate) {
    // At 44100 Hz a cut-off of 1100 Hz gives about 0.145, the share of the remaining distance the
    // filter moves per sample.
    return 1.0f - std::exp(-TWO_PI * cutoffHz / static_cast<float>(sampleRate));
}

}  // namespace

Sound OneShot(int sampleRate) {
    return Sound{sampleRate, {}, false};
}

Sound Loop(double seconds, int sampleRate) {
    const auto count = static_cast<size_t>(std::llround(seconds * sampleRate));
    // At least one sample, because Deposit takes the index modulo the loop's size.
    return Sound{sampleRate, std::vector<float>(std::max<size_t>(count, 1), 0.0f), true};
}

// With attack 0.02, decay 0.25 and sustain 0.55, a held note at t = 0.145 is halfway through its
// decay, at 0.775.
float Envelope::Level(float t, float held) const {
    const auto beforeRelease = [&](float at) {
        if (at < attack) return at / std::max(attack, 1e-6f);
        // A zero decay never reaches this division, since the condition is then false.
        if (at < attack + decay) return 1.0f - (1.0f - sustain) * (at - attack) / decay;
        return sustain;
    };
    if (t < held) return beforeRelease(t);
    // Release fades from the level reached at `held`, so a note let go during its attack doesn't
    // jump to full or sustain level first.
    const float start = beforeRelease(held);
    const float into = t - held;
    if (into >= release) return 0.0f;
    return start * (1.0f - into / std::max(release, 1e-6f));
}

float MidiHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

void AddTone(Sound& sound, double start, float held, const Tone& tone) {
    const float rate = static_cast<float>(sound.sampleRate);
    // The release is added after `held`, so a tone sounds longer than its caller's `held`: 0.2 s
    // with a 0.05 s release lasts 0.25 s.
    const float length = held + tone.envelope.release;
    const auto count = static_cast<int64_t>(length * rate);
    const int64_t first = std::llround(start * rate);
    const float sweep = tone.sweepSeconds > 0.0f ? tone.sweepSeconds : length;
    static const std::vector<Partial> alone{Partial{}};
    const std::vector<Partial>& partials = tone.partials.empty() ? alone : tone.partials;
    std::vector<float> phases(partials.size(), 0.0f);
    // The generator restarts from the seed on each call, so equal noise tones sound identical
    // unless the caller changes the seed.
    Rng noise(tone.seed);
    float filtered = 0.0f;
    for (int64_t n = 0; n < count; ++n) {
        const float t = static_cast<float>(n) / rate;
        const float share = std::min(t / sweep, 1.0f);
        // The glide is geometric, giving even musical steps: 120 to 45 Hz passes about 73.5 Hz at
        // its midpoint. `startHz` must be positive when `endHz` is set.
        float hz = tone.endHz > 0.0f ? tone.startHz * std::pow(tone.endHz / tone.startHz, share)
                                     : tone.startHz;
        if (tone.vibratoHz > 0.0f) {
            hz *= std::pow(2.0f,
                           tone.vibratoSemitones * std::sin(TWO_PI * tone.vibratoHz * t) / 12.0f);
        }
        float value = 0.0f;
        for (size_t p = 0; p < partials.size(); ++p) {
            const Partial& partial = partials[p];
            const float fade =
                partial.decayPerSecond > 0.0f ? std::exp(-partial.decayPerSecond * t) : 1.0f;
            value += partial.amplitude * fade * Oscillate(tone.wave, phases[p], tone.duty, noise);
            // Phase is accumulated instead of computed from hz * t, so sweeps and vibrato bend the
            // pitch without jumps in the wave.
            phases[p] += hz * partial.ratio / rate;
            phases[p] -= std::floor(phases[p]);
        }
        if (tone.lowPassHz > 0.0f) {
            const float cutoff =
                tone.lowPassEndHz > 0.0f
                    ? tone.lowPassHz * std::pow(tone.lowPassEndHz / tone.lowPassHz, t / length)
                    : tone.lowPassHz;
            filtered += PoleCoefficient(cutoff, sound.sampleRate) * (value - filtered);
            value = filtered;
        }
        // The envelope is applied after the filter, so the filter's lag can't leave sound ringing
        // past the release.
        Deposit(sound, first + n, value * tone.gain * tone.envelope.Level(t, held));
    }
}

void AddChord(Sound& sound, double start, float held, std::span<const int> notes, Tone tone) {
    if (notes.empty()) return;
    // Dividing by the root of the note count keeps loudness similar across chord sizes: three
    // notes at gain 0.28 play at about 0.16 each.
    tone.gain /= std::sqrt(static_cast<float>(notes.size()));
    for (int note : notes) {
        tone.startHz = MidiHz(static_cast<float>(note));
        // A different seed per note keeps noise voices from being copies of each other.
        tone.seed += 7;
        AddTone(sound, start, held, tone);
    }
}

// `step` spaces the note starts and `held` sets their length, so notes overlap when `held` plus
// release exceeds `step`.
void AddArpeggio(Sound& sound, double start, float step, float held, std::span<const int> notes,
                 Tone tone) {
    double at = start;
    for (int note : notes) {
        tone.startHz = MidiHz(static_cast<float>(note));
        AddTone(sound, at, held, tone);
        at += step;
    }
}

// Samples are copied one for one without resampling, so both sounds need the same rate. `other`
// must not be `sound`, which may grow during the loop.
void MixInto(Sound& sound, const Sound& other, double start, float gain) {
    const int64_t first = std::llround(start * sound.sampleRate);
    for (size_t n = 0; n < other.samples.size(); ++n) {
        Deposit(sound, first + static_cast<int64_t>(n), other.samples[n] * gain);
    }
}

void LowPass(Sound& sound, float cutoffHz) {
    if (sound.samples.empty()) return;
    const float k = PoleCoefficient(cutoffHz, sound.sampleRate);
    float state = 0.0f;
    if (sound.loop) {
        // Warm the filter up on the loop's tail so its first samples follow from its last.
        const size_t warm = std::min<size_t>(sound.samples.size(), 4096);
        for (size_t n = sound.samples.size() - warm; n < sound.samples.size(); ++n) {
            state += k * (sound.samples[n] - state);
        }
    }
    for (float& s : sound.samples) {
        state += k * (s - state);
        s = state;
    }
}

float Peak(const Sound& sound) {
    float peak = 0.0f;
    for (float s : sound.samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// Works in both directions: a peak of 2.0 with a -6 dBFS target scales by about 0.25, and quiet
// sounds are raised. Silence is left alone, avoiding a division by zero. Later mixing would change
// the peak again.
void NormalisePeak(Sound& sound, float dbfs) {
    const float peak = Peak(sound);
    if (peak <= 0.0f) return;
    const float scale = std::pow(10.0f, dbfs / 20.0f) / peak;
    for (float& s : sound.samples)
        s *= scale;
}

void SoftenEdges(Sound& sound, float seconds) {
    const auto count =
        std::min(sound.samples.size() / 2,
                 static_cast<size_t>(seconds * static_cast<float>(sound.sampleRate)));
    for (size_t n = 0; n < count; ++n) {
        const float share = static_cast<float>(n) / static_cast<float>(count);
        sound.samples[n] *= share;
        sound.samples[sound.samples.size() - 1 - n] *= share;
    }
}

std::vector<uint8_t> EncodeWav(const Sound& sound) {
    const auto dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    const auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    // Writes the low byte first, as WAV requires, whatever the host's byte order.
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    const auto rate = static_cast<uint32_t>(sound.sampleRate);
    text("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (float s : sound.samples) {
        // Clamping comes first because a value beyond 16 bits would wrap to the opposite sign and
        // click.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}
