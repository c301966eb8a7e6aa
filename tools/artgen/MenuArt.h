// MenuArt: the campus game's and the menu hub's pictures — an icon for every good and
// weapon of the campus goods table (a glyph of the name on its quality's colour), the
// quality backgrounds, the hub's two backgrounds, the three featured-game panels and the
// map cards of the map selection. Pictures under "Brindor/" and "Menu/". Depends on
// Output.h, Look.h and Text.h.
#pragma once

class Output;

/// Draws and writes the campus and menu pictures.
void GenerateMenuArt(Output& output);
