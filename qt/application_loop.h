// The program's main loop, which remembers a request to end that comes before the loop runs.
#pragma once

#include <memory>

class QWidget;

// Owns the main window and runs the main loop for it. A request to terminate ends a running loop; one made before
// the loop starts (for example by a service error during the window's first refresh) keeps the loop from starting.
class TApplicationLoop {
public:
    TApplicationLoop();
    ~TApplicationLoop();
    TApplicationLoop(const TApplicationLoop&) = delete;
    TApplicationLoop& operator=(const TApplicationLoop&) = delete;

    // Takes the main window over for the rest of the process and returns it.
    QWidget* AdoptMainWindow(std::unique_ptr<QWidget> window);

    // Shows the main window and runs the main loop until Terminate, unless termination was already asked for.
    void Run();

    // Asks the application to end: the main loop stops, or will not start.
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
