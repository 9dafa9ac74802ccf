// The Win32 face under the face contract.
#pragma once

#include "flow/password_query.h"
#include "tests/face/contract/face_driver.h"

#include <memory>

// A driver of the Win32 face under Wine on an X server: the windows the program builds, the user played with the
// keys and the close request the system delivers, the screen and the titles read from the X server. Needs the
// thread set up as the program sets up its own (a COM apartment, the common controls) and DISPLAY naming an X
// server that takes connections on its TCP port.
std::unique_ptr<TFaceDriver> MakeWin32FaceDriver(TServiceQuery query);
