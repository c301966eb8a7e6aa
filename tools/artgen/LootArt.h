// LootArt: the campus raid's loot and backpack pictures — four looks of a loot box, the
// range marker under the box the search button acts on, the loot panel, the backpack bar's
// strip and button, and the backpack view's and item options' panels. Pictures under
// "Brindor/Loot/" and "Brindor/Backpack/". Depends on Output.h and Look.h.
#pragma once

class Output;

/// Draws and writes the loot and backpack pictures.
void GenerateLootArt(Output& output);
