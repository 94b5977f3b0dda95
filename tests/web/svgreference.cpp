// stowly-cli's own report, run in one process for thousands of argument lists: the reference the
// browser's pictures are held equal to. Each line of standard input is one argument list, the
// arguments separated by \x1F; the picture of line N is written to <folder>/N.svg through
// --svg, and one line "N <exit status> <message>" is printed for it. Starting the program
// thousands of times would take longer than the comparison itself.

#include "cli/report.h"

#include <QGuiApplication>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: svgreference <folder> < argument lists\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    const std::string folder = argv[1];
    std::string line;
    for (long number = 0; std::getline(std::cin, line); ++number) {
        std::vector<std::string> arguments;
        std::string argument;
        for (char c : line) {
            if (c == '\x1F') {
                arguments.push_back(argument);
                argument.clear();
            } else {
                argument += c;
            }
        }
        arguments.push_back(argument);
        arguments.push_back("--svg");
        arguments.push_back(folder + "/" + std::to_string(number) + ".svg");
        std::ostringstream out, err;
        const int status = RunReport(arguments, out, err);
        std::string message = err.str();
        for (char& c : message)
            if (c == '\n')
                c = ' ';
        std::cout << number << ' ' << status << ' ' << message << '\n';
    }
    return 0;
}
