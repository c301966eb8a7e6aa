// trio: the program. Parses the command line and hands over to App.
#include "app/App.h"
#include "app/AppOptions.h"
#include "app/Platform.h"

#include <memory>

int main(int argc, char** argv) {
    AppOptions options;
    if (auto code = ParseCommandLine(argc, argv, options)) return *code;
    ApplyPlatformOptions(options);
    // On the heap: in a browser the main loop goes on after main()'s stack frame is gone.
    auto app = std::make_unique<App>(std::move(options));
    return app->Run();
}
