// UiKit: the interface kit every screen is built from (panels, buttons, slots, bars,
// sliders, joysticks, money glyphs). Pictures under "UI/"; 9-slice pictures carry a
// <name>.slice.json sidecar with their border insets. Depends on Output.h and Look.h.
#pragma once

class Output;

/// Draws and writes every picture of the interface kit.
void GenerateUiKit(Output& output);
