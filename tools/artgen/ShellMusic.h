// ShellMusic: the two background loops of the shell's audio manager, "Audio/mainBGM" (the
// menu) and "Audio/gameBGM" (every game scene). Both are calm, seamless loops of 60-90 s
// at 44100 Hz, peaking at -3 dBFS. That is the rate the game's mixer plays at: a loop at
// another rate is resampled whole when it first plays, which held up every scene's start.
// Depends on Output.h and Synth.h.
#pragma once

class Output;

/// Composes, synthesises and writes both music loops (in parallel).
void GenerateShellMusic(Output& output);
