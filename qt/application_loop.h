// The program's main loop.
#pragma once

#include <memory>

class QWidget;

// Owns the main window and runs the main loop for it. A request to terminate ends a running loop; the window's flow
// never asks for the loop once it has asked to terminate.
class TApplicationLoop {
public:
    TApplicationLoop();
    ~TApplicationLoop();
    TApplicationLoop(const TApplicationLoop&) = delete;
    TApplicationLoop& operator=(const TApplicationLoop&) = delete;

    // Takes the main window over for the rest of the process and returns it.
    QWidget* AdoptMainWindow(std::unique_ptr<QWidget> window);

    // Shows the main window and runs the main loop until Terminate.
    void Run();

    // Asks the application to end: a running main loop stops.
    void Terminate();

    // Whether termination has been asked for.
    bool Terminated() const { return terminated_; }

    // Whether the main loop is running now.
    bool Running() const { return running_; }

private:
    std::unique_ptr<QWidget> mainWindow_;
    bool terminated_ = false;
    bool running_ = false;
};
