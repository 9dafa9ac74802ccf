// Varnolite: desktop client of a trading-signal service.
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return RunVarnolite();
}
