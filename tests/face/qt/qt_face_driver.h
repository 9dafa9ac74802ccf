// The Qt face under the face contract.
#pragma once

#include "flow/password_query.h"
#include "tests/face/contract/face_driver.h"

#include <memory>

// A driver of the Qt face under the offscreen platform: the windows the program builds, the user played with key and
// close events, the screen read from the pixels the platform holds for each window. Needs the QApplication of the
// widget tests.
std::unique_ptr<TFaceDriver> MakeQtFaceDriver(TServiceQuery query);
