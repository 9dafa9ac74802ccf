// The program's main loop.
#include "qt/application_loop.h"

#include <QApplication>
#include <QWidget>

TApplicationLoop::TApplicationLoop() = default;

TApplicationLoop::~TApplicationLoop() = default;

QWidget* TApplicationLoop::AdoptMainWindow(std::unique_ptr<QWidget> window) {
    mainWindow_ = std::move(window);
    return mainWindow_.get();
}

void TApplicationLoop::Run() {
    if (!mainWindow_) {
        return;
    }
    mainWindow_->show();
    running_ = true;
    QApplication::exec();
    running_ = false;
}

void TApplicationLoop::Terminate() {
    terminated_ = true;
    // exit() rather than quit(): quit() first asks every window to close, and the main window answers a close by
    // terminating. Without a running_ loop exit() would only leave a stop flag behind that makes the next modal loop
    // return at once, so it is called only while the loop runs.
    if (running_) {
        QCoreApplication::exit(0);
    }
}
