// ShellSounds: short effect clips at 44100 Hz (see ShellSounds.h).
//
// Each clip is a few tones built from the synth; brighter, higher sounds mean better news
// (loot by quality rises from a single chime to a full sparkling arpeggio), low and short
// ones mean "no". Every clip is softened at its edges and normalised so none clips.
#include "ShellSounds.h"

#include <array>
#include <string>

#include "Output.h"
#include "Synth.h"

namespace {

constexpr int RATE = 44100;

Tone Pluck(Wave wave, float hz, float gain, float decay) {
    Tone t;
    t.wave = wave;
    t.startHz = hz;
    t.gain = gain;
    t.envelope = {0.003f, decay, 0.0f, 0.05f};
    return t;
}

Tone Bell(float hz, float gain, float decay) {
    Tone t = Pluck(Wave::Sine, hz, gain, decay);
    t.envelope = {0.002f, decay, 0.15f, decay};
    t.partials = {
        {1.0f, 1.0f, 0.0f}, {2.0f, 0.35f, 6.0f}, {3.01f, 0.18f, 10.0f}, {4.2f, 0.1f, 14.0f}};
    return t;
}

Tone NoiseBurst(float gain, float lowPass, float lowPassEnd, float decay, uint32_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.gain = gain;
    t.lowPassHz = lowPass;
    t.lowPassEndHz = lowPassEnd;
    t.envelope = {0.002f, decay, 0.0f, 0.03f};
    t.seed = seed;
    return t;
}

Sound Finish(Sound sound, float dbfs) {
    SoftenEdges(sound, 0.002f);
    NormalisePeak(sound, dbfs);
    return sound;
}

// ---- Interface clicks -------------------------------------------------------------------

Sound ButtonClick() {
    Sound s = OneShot(RATE);
    Tone tick = Pluck(Wave::Sine, 1500, 0.8f, 0.045f);
    tick.endHz = 900;
    tick.sweepSeconds = 0.04f;
    AddTone(s, 0, 0.05f, tick);
    AddTone(s, 0, 0.008f, NoiseBurst(0.25f, 6000, 2000, 0.01f, 3));
    return Finish(s, -6);
}

Sound Click() {
    Sound s = OneShot(RATE);
    Tone tick = Pluck(Wave::Triangle, 2100, 0.7f, 0.03f);
    tick.endHz = 1400;
    AddTone(s, 0, 0.035f, tick);
    return Finish(s, -6);
}

Sound KovaniButtonClick() {
    // Woody: a low triangle knock with a short, dark noise tap.
    Sound s = OneShot(RATE);
    Tone knock = Pluck(Wave::Triangle, 620, 0.8f, 0.06f);
    knock.endHz = 420;
    AddTone(s, 0, 0.07f, knock);
    AddTone(s, 0, 0.012f, NoiseBurst(0.35f, 2500, 800, 0.015f, 5));
    return Finish(s, -6);
}

Sound DifficultyButtonClick() {
    Sound s = OneShot(RATE);
    const std::array notes{79, 86};  // G5, D6: a bright step up
    AddArpeggio(s, 0, 0.07f, 0.08f, notes, Pluck(Wave::Triangle, 0, 0.6f, 0.14f));
    return Finish(s, -5);
}

Sound BackButtonClick() {
    Sound s = OneShot(RATE);
    const std::array notes{76, 69};  // E5, A4: a soft step down
    AddArpeggio(s, 0, 0.07f, 0.08f, notes, Pluck(Wave::Sine, 0, 0.7f, 0.14f));
    return Finish(s, -5);
}

Sound StartGame() {
    Sound s = OneShot(RATE);
    const std::array notes{72, 76, 79, 84};  // C major rising to the octave
    Tone lead = Pluck(Wave::Square, 0, 0.22f, 0.25f);
    lead.duty = 0.25f;
    lead.lowPassHz = 3500;
    AddArpeggio(s, 0, 0.08f, 0.12f, notes, lead);
    const std::array chord{72, 76, 79};
    Tone pad = Bell(0, 0.6f, 0.5f);
    AddChord(s, 0.32f, 0.4f, chord, pad);
    AddTone(s, 0.32f, 0.5f, Bell(2093.0f, 0.15f, 0.4f));
    return Finish(s, -3);
}

// ---- Trading and loot -------------------------------------------------------------------

Sound CoinChime(float first, float second) {
    Sound s = OneShot(RATE);
    Tone a = Pluck(Wave::Square, first, 0.3f, 0.08f);
    a.duty = 0.5f;
    a.lowPassHz = 6000;
    AddTone(s, 0, 0.07f, a);
    Tone b = a;
    b.startHz = second;
    b.envelope = {0.002f, 0.35f, 0.0f, 0.1f};
    AddTone(s, 0.07f, 0.35f, b);
    return s;
}

Sound Coin() {
    return Finish(CoinChime(987.8f, 1318.5f), -4);
}

Sound Deal() {
    // Two coin chimes and a bell on top: a sale is good news.
    Sound s = CoinChime(987.8f, 1318.5f);
    MixInto(s, CoinChime(1174.7f, 1568.0f), 0.12, 0.8f);
    AddTone(s, 0.2f, 0.4f, Bell(2637.0f, 0.2f, 0.35f));
    return Finish(s, -3);
}

Sound OpenLootBox() {
    // A wooden lid: a low thud, a creak sweeping up and a short rattle.
    Sound s = OneShot(RATE);
    Tone thud = Pluck(Wave::Sine, 160, 0.9f, 0.18f);
    thud.endHz = 70;
    AddTone(s, 0, 0.2f, thud);
    Tone creak = Pluck(Wave::Saw, 180, 0.12f, 0.2f);
    creak.endHz = 320;
    creak.lowPassHz = 1200;
    creak.vibratoHz = 30;
    creak.vibratoSemitones = 0.6f;
    AddTone(s, 0.04f, 0.18f, creak);
    AddTone(s, 0, 0.05f, NoiseBurst(0.5f, 1800, 500, 0.08f, 11));
    return Finish(s, -3);
}

/// The second sound of an opening box; `rank` 1 is the best quality, 4 the plainest.
Sound LootQuality(int rank) {
    Sound s = OneShot(RATE);
    switch (rank) {
        case 4: {
            AddTone(s, 0, 0.3f, Bell(1046.5f, 0.6f, 0.3f));
            break;
        }
        case 3: {
            const std::array notes{76, 83};  // E5, B5
            AddArpeggio(s, 0, 0.1f, 0.3f, notes, Bell(0, 0.55f, 0.35f));
            break;
        }
        case 2: {
            const std::array notes{72, 76, 79, 84};
            AddArpeggio(s, 0, 0.08f, 0.35f, notes, Bell(0, 0.5f, 0.4f));
            AddTone(s, 0.32f, 0.4f, Bell(2637.0f, 0.15f, 0.4f));
            break;
        }
        default: {
            const std::array notes{72, 76, 79, 84, 88, 91, 96};
            AddArpeggio(s, 0, 0.06f, 0.45f, notes, Bell(0, 0.45f, 0.5f));
            const std::array chord{60, 64, 67, 72};
            Tone pad = Pluck(Wave::Triangle, 0, 0.45f, 0.9f);
            pad.envelope = {0.05f, 0.3f, 0.6f, 0.5f};
            AddChord(s, 0.3f, 0.6f, chord, pad);
            for (int i = 0; i < 6; ++i) {
                AddTone(s, 0.4f + 0.09f * i, 0.1f, Bell(3000.0f + 400.0f * (i % 3), 0.1f, 0.15f));
            }
            break;
        }
    }
    return Finish(s, -3);
}

Sound GoodsClick() {
    // A bubbly pop that rises: something went into the bag.
    Sound s = OneShot(RATE);
    Tone pop = Pluck(Wave::Sine, 520, 0.8f, 0.1f);
    pop.endHz = 1250;
    pop.sweepSeconds = 0.08f;
    AddTone(s, 0, 0.1f, pop);
    return Finish(s, -4);
}

Sound Pickup() {
    Sound s = OneShot(RATE);
    const std::array notes{81, 88};  // A5, E6
    Tone blip = Pluck(Wave::Square, 0, 0.3f, 0.09f);
    blip.duty = 0.3f;
    blip.lowPassHz = 5000;
    AddArpeggio(s, 0, 0.06f, 0.08f, notes, blip);
    return Finish(s, -4);
}

// ---- Action -----------------------------------------------------------------------------

Sound BoxDestroy() {
    // A tile breaking: a crunchy noise burst darkening fast over a low knock.
    Sound s = OneShot(RATE);
    AddTone(s, 0, 0.12f, NoiseBurst(0.9f, 5000, 400, 0.22f, 21));
    Tone knock = Pluck(Wave::Triangle, 140, 0.6f, 0.15f);
    knock.endHz = 60;
    AddTone(s, 0, 0.15f, knock);
    for (int i = 0; i < 3; ++i) {
        AddTone(s, 0.05f + 0.04f * i, 0.02f, NoiseBurst(0.3f, 3000, 1500, 0.03f, 30 + i));
    }
    return Finish(s, -3);
}

Sound Hit() {
    Sound s = OneShot(RATE);
    Tone punch = Pluck(Wave::Sine, 220, 1.0f, 0.1f);
    punch.endHz = 80;
    AddTone(s, 0, 0.1f, punch);
    AddTone(s, 0, 0.03f, NoiseBurst(0.6f, 7000, 1500, 0.05f, 41));
    return Finish(s, -3);
}

Sound CharacterMove() {
    // A soft footstep: short, dark and quiet, since it repeats while running.
    Sound s = OneShot(RATE);
    AddTone(s, 0, 0.04f, NoiseBurst(0.7f, 900, 300, 0.07f, 51));
    Tone thump = Pluck(Wave::Sine, 110, 0.5f, 0.06f);
    thump.endHz = 70;
    AddTone(s, 0, 0.05f, thump);
    return Finish(s, -9);
}

Sound CharacterAttack() {
    // A swing: noise whose brightness rises and falls like air cut by a blade.
    Sound s = OneShot(RATE);
    Tone whoosh = NoiseBurst(0.8f, 400, 3500, 0.0f, 61);
    whoosh.envelope = {0.09f, 0.12f, 0.0f, 0.05f};
    AddTone(s, 0, 0.2f, whoosh);
    Tone ring = Pluck(Wave::Sine, 1800, 0.12f, 0.12f);
    ring.endHz = 2400;
    AddTone(s, 0.09f, 0.1f, ring);
    return Finish(s, -4);
}

Sound Error() {
    Sound s = OneShot(RATE);
    const std::array notes{58, 54};  // a low falling step
    Tone buzz = Pluck(Wave::Square, 0, 0.4f, 0.12f);
    buzz.envelope = {0.005f, 0.05f, 0.6f, 0.05f};
    buzz.lowPassHz = 1400;
    AddArpeggio(s, 0, 0.12f, 0.1f, notes, buzz);
    return Finish(s, -5);
}

}  // namespace

void GenerateShellSounds(Output& output) {
    output.Clip("Audio/buttonClick", ButtonClick());
    output.Clip("Audio/startGame", StartGame());
    output.Clip("Audio/difficultyBtnClick", DifficultyButtonClick());
    output.Clip("Audio/backBtnClick", BackButtonClick());
    output.Clip("Audio/deal", Deal());
    output.Clip("Audio/openLootBox", OpenLootBox());
    for (int rank = 1; rank <= 4; ++rank) {
        output.Clip("Audio/openLootBoxSound" + std::to_string(rank), LootQuality(rank));
    }
    output.Clip("Audio/goodsClick", GoodsClick());
    output.Clip("Audio/boxDestory", BoxDestroy());
    output.Clip("Audio/koVaNiButtonClick", KovaniButtonClick());
    output.Clip("Audio/characterMove", CharacterMove());
    output.Clip("Audio/characterAttack", CharacterAttack());

    output.Clip("Audio/Click", Click());
    output.Clip("Audio/Hit", Hit());
    output.Clip("Audio/Pickup", Pickup());
    output.Clip("Audio/Coin", Coin());
    output.Clip("Audio/Error", Error());
}
