// DriverTest: a small scene for checking the automation driver end to end — a button that
// counts its clicks into a text and the store, and a panel that can cover it.
#pragma once

/// Registers the "DriverTest" scene.
void RegisterDriverTestScene();
