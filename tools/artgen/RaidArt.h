// RaidArt: the pictures and sounds of the campus raid — floor and wall tiles, the exit pad,
// the characters' faces ("EmojiSkin", colour emoji with drawn faces as the fallback), their
// faction ring, the bullet, the death mark, the pickup glow, and the shot, swing, hit and
// death sounds.
#pragma once

class Output;

void GenerateRaidArt(Output& output);
