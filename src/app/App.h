// App: one run of trio — sets up the engine and its back ends, registers the games, and runs
// frames for a person, for an automation script or for the demo tour.
#pragma once

#include <memory>

#include "app/AppOptions.h"

class Window;
class Renderer;

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Runs the program and answers its exit code.
    int Run();

private:
    bool Start();
    void Stop();
    /// One frame: events, the engine's frame (which draws), timing.
    void Frame();
    double FrameSeconds();
    int RunInteractive();
    int RunScript();
    int RunDemo();
    void LoadFirstScene();

    AppOptions _options;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    bool _realDisplay = false;
    bool _started = false;
    unsigned long long _lastCounter = 0;
};
