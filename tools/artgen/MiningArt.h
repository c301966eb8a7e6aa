// MiningArt: the pictures and clips of the mining game — the eleven tiles and their crack
// overlays, mine and prop icons, the ten pickaxes (icons and in-hand sprites), the digger's
// idle, run and jump frames, the two traders and a few effect clips.
//
// Paths follow the mining tables: "KovaniWorld/Tile/<Tile>", "KovaniWorld/Mine/<Icon>",
// "KovaniWorld/Prop/<Icon>", "KovaniWorld/WeaponIcon/<Icon>" and the game's own
// "KovaniWorld/Pickaxe/<Icon>", "KovaniWorld/Tile/Crack1..3",
// "KovaniWorld/Character/Digger/<State>_<n>", "KovaniWorld/Character/{SellNpc,WeaponNpc}",
// "KovaniWorld/Sounds/<Name>". Depends on Output.h, Look.h, Text.h, Synth.h.
#pragma once

class Output;

/// Draws and writes every picture and clip of the mining game.
void GenerateMiningArt(Output& output);
