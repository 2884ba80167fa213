#include "app/headless/CommandLine.h"
#include "app/headless/HeadlessRunner.h"

#include <iostream>

int main(int argc, char** argv) {
    App::RunnerOptions options;
    const int status = App::ParseCommandLine(argc, argv, options, std::cout, std::cerr);
    if (status >= 0) return status;
    return App::RunHeadless(options);
}
