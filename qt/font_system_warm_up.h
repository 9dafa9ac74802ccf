// Readies the system's font configuration on a thread of its own while the program connects to the display.
#pragma once

#include <thread>

// Fontconfig reads its configuration files and its cache of the installed fonts once per process, the first time
// anyone asks it for a font: in Qt, when the password dialog first measures a text, which is on the way to showing
// the dialog. Started before Qt connects to the display, that reading runs beside the connection instead, and Qt
// finds the configuration ready. Lives as long as `main`, whose end waits for the reading if it is still going on.
class TFontSystemWarmUp {
public:
    TFontSystemWarmUp();
    ~TFontSystemWarmUp();

    TFontSystemWarmUp(const TFontSystemWarmUp&) = delete;
    TFontSystemWarmUp& operator=(const TFontSystemWarmUp&) = delete;

private:
    std::thread reading_;
};
