// trio: the program. Parses the command line and hands over to App.
#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (auto code = ParseCommandLine(argc, argv, options)) return *code;
    App app(std::move(options));
    return app.Run();
}
