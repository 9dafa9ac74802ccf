// The Windows API headers the face uses, in the order they need: <windows.h> first, since the others read its types.
#pragma once

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>
#include <objbase.h>
#include <shellapi.h>
#include <wincodec.h>
#include <wrl/client.h>
// clang-format on
