/*
 * Runs FcInit on a second thread, which the destructor must join, since destroying a joinable
 * std::thread ends the program.
 */
#include "qt/font_system_warm_up.h"

#include <fontconfig/fontconfig.h>

TFontSystemWarmUp::TFontSystemWarmUp() : reading_([] { FcInit(); }) {}

TFontSystemWarmUp::~TFontSystemWarmUp() {
    reading_.join();
}
