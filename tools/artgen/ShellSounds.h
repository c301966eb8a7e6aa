// ShellSounds: every effect clip the shell's audio manager names, plus the shared
// interface and game effects. Clips under "Audio/", named as the audio manager's fields
// ("Audio/buttonClick", "Audio/openLootBoxSound1") or, for the shared effects, by what they
// are ("Audio/Click", "Audio/Hit", "Audio/Pickup", "Audio/Coin", "Audio/Error").
// Depends on Output.h and Synth.h.
#pragma once

class Output;

/// Synthesises and writes every effect clip of the shell.
void GenerateShellSounds(Output& output);
