// UpgradeStageArt: the weapon-upgrade stage and its hero. Far hills
// "WeaponUpgrade/Stage/Hills", ground tiles "WeaponUpgrade/Stage/Grass", ".../Dirt" and
// ".../Platform" (64 px, one cell each), the ten block faces "WeaponUpgrade/Stage/Block0" (soft
// clay) to ".../Block9" (the void), 160 px for a 1.6-unit block, and the hero's frames
// "WeaponUpgrade/Character/<State>_<n>" for Idle (4), Run (6), Jump (2) and Attack (4), 128 px,
// facing right with the weapon hand at the shoulder. Depends on Output.h, Look.h.
#pragma once

class Output;

/// Draws and writes the stage, the block faces and the hero's frames.
void GenerateUpgradeStageArt(Output& output);
