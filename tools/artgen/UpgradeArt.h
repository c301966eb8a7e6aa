// UpgradeArt: the weapon-upgrade game's item art: one 128 px icon per material and weapon
// of its item table at "WeaponUpgrade/Icon/<Item>", and one 128 px side-view sprite per
// weapon for the player's hand at "WeaponUpgrade/Weapon/<Item>" (transparent, handle at
// the lower left, tip at the upper right) with its sidecars: "<sprite>.slice.json" puts the
// pivot at the grip (pixels per unit 120) and "<sprite>.physics.json" holds one convex outline
// per outlined part, which the game's weapon takes as its hit shape. Item names are the table's icon names
// ("WeaponUpgrade/Icon/RedMatterSword"). Depends on Output.h and Look.h.
#pragma once

class Output;

/// Draws and writes every item icon and hand-held weapon sprite of the weapon-upgrade game.
void GenerateUpgradeArt(Output& output);
