// orb: the desktop game and its headless tools.

#include "app/App.h"
#include "app/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (parsed.exitCode) {
        (parsed.messageIsError ? std::cerr : std::cout) << parsed.message << std::endl;
        return *parsed.exitCode;
    }
    return app::RunApp(parsed.options);
}
