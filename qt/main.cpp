// Varnolite: desktop client of a trading-signal service.
#include "qt/freed_memory.h"
#include "qt/startup.h"

#include <QApplication>

int main(int, char*[]) {
    ReturnLargeBlocksAtOnce();
    // The program takes no command line. Qt would read options of its own from it (-reverse, -stylesheet,
    // -qwindowtitle, ...) that change the windows, so Qt is given the program's name and nothing else.
    int argumentCount = 1;
    char programName[] = "varnolite";
    char* arguments[] = {programName, nullptr};
    QApplication application(argumentCount, arguments);
    return RunVarnolite();
}
