// The system's sound functions (winmm.dll), loaded from the system folder at the first alert rather than at start-up.
#pragma once

#include "service/system_library.h"
#include "win32/windows_api.h"

struct TSoundFunctions {
    static constexpr const char* kLibraryName = "winmm.dll";
    static bool Resolve(TSystemLibrary& library, TSoundFunctions& functions);

    decltype(&::sndPlaySoundW) SndPlaySoundW = nullptr;
};

using TSoundLibrary = TLoadedLibrary<TSoundFunctions>;
