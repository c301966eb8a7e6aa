// ShellFigures: the menu's decoration figures, round big-eyed side-view characters with
// idle, run, attack and jump frames, one PNG per frame at
// "Shell/Deco/<Figure>/<anim>_<n>" (n from 0) plus "Shell/Deco/<Figure>/Animations.json"
// with frame counts and rates. Depends on Output.h and Look.h.
#pragma once

class Output;

/// Draws and writes every frame of every decoration figure.
void GenerateShellFigures(Output& output);
