// EventPump: turns SDL's window events into the engine's input and screen calls.
//
// Mouse and touch both become pointers with drawable-pixel positions, origin bottom left:
// the mouse is pointer 0 (pressed by the left button; it moves with or without a button
// held, and a wheel turn first moves it to where the wheel turned), touch fingers get pointer ids
// 1, 2, ... (the lowest id not held by another finger, so ids stay small like on a phone). SDL's
// synthetic mouse events made from touches are ignored, or each tap would arrive twice. Keys arrive
// as lowercased SDL key names ("a", "space", "left", "escape"). The window losing focus, being
// hidden or minimised (a hidden page, in the browser) is one Focus event with down = false;
// regaining focus or being shown again, down = true. Depends on SDL2 and the UI
// toolkit's Input queue.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

union SDL_Event;

/// One thing the translator wants the engine to know.
struct PumpedEvent {
    enum class Kind { Pointer, Key, Scroll, Resize, Focus, Quit };
    enum class Phase { Down, Move, Up };
    Kind kind = Kind::Pointer;
    int pointerId = 0;
    Phase phase = Phase::Down;
    float x = 0, y = 0;  // drawable pixels, origin bottom left; wheel steps for Scroll
    std::string key;     // lowercased SDL key name
    bool down = false;   // key pressed (true) or released; window focused (Focus)
};

/// The pure part of the pump: SDL events in, engine events out.
class InputTranslator {
public:
    /// Window size in screen coordinates and drawable size in pixels (they differ on high DPI).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    /// The engine events one SDL event stands for (often none).
    std::vector<PumpedEvent> Translate(const SDL_Event& event);
    /// Forgets held fingers and the mouse button (focus lost, tests).
    void Reset();

private:
    PumpedEvent MousePointer(PumpedEvent::Phase phase, int x, int y) const;
    PumpedEvent FingerPointer(PumpedEvent::Phase phase, int id, float nx, float ny) const;
    int AssignFingerId(int64_t finger);

    int _windowWidth = 1, _windowHeight = 1;
    int _drawableWidth = 1, _drawableHeight = 1;
    bool _mouseDown = false;
    std::map<int64_t, int> _fingers;  // SDL finger id -> pointer id
};

/// Drains SDL's event queue into Input and Screen. Returns false once quit was requested.
bool PumpEvents();
/// Whether the window was asked to close (window button, Ctrl+C, SDL_QUIT).
bool QuitRequested();
/// Clears the quit request (tests, a program that asks "really quit?").
void ClearQuitRequest();
