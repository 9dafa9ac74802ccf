// The system's sound functions (winmm.dll), loaded from the system folder at the first alert rather than at start-up.
#pragma once

#include "service/system_library.h"
#include "win32/windows_api.h"

struct TSoundFunctions {
    static constexpr const char* kLibraryName = "winmm.dll";

    decltype(&::sndPlaySoundW) SndPlaySoundW = nullptr;

    // The functions asked of the library, by their exported names.
    static constexpr auto Table() {
        return std::tuple{
            TLibraryFunction{"sndPlaySoundW", &TSoundFunctions::SndPlaySoundW},
        };
    }
};

using TSoundLibrary = TLoadedLibrary<TSoundFunctions>;
