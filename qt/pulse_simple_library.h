// PulseAudio's simple playback API, loaded from the system the first time a sound is to be played.
#pragma once

#include "service/system_library.h"

#include <pulse/simple.h>
#include <string>

// The functions of libpulse-simple the alert uses. The library is opened with dlopen at the first call of Get, not
// at start-up: a program that never sounds its alert never maps the sound client and its dependencies.
struct TPulseSimpleLibrary {
    // The soname of the client library's ABI (cmake/VarnoliteRuntimeLibraries.cmake).
    static const char* const kLibraryName;

    decltype(&pa_simple_new) New = nullptr;
    decltype(&pa_simple_write) Write = nullptr;
    decltype(&pa_simple_drain) Drain = nullptr;
    decltype(&pa_simple_flush) Flush = nullptr;
    decltype(&pa_simple_get_latency) Latency = nullptr;
    decltype(&pa_simple_free) Free = nullptr;

    // The functions asked of the library, by their exported names.
    static constexpr auto Table() {
        return std::tuple{
            TLibraryFunction{"pa_simple_new", &TPulseSimpleLibrary::New},
            TLibraryFunction{"pa_simple_write", &TPulseSimpleLibrary::Write},
            TLibraryFunction{"pa_simple_drain", &TPulseSimpleLibrary::Drain},
            TLibraryFunction{"pa_simple_flush", &TPulseSimpleLibrary::Flush},
            TLibraryFunction{"pa_simple_get_latency", &TPulseSimpleLibrary::Latency},
            TLibraryFunction{"pa_simple_free", &TPulseSimpleLibrary::Free},
        };
    }

    // The loaded library, or null when the system has none (then nothing sounds). Loaded once, kept for the life
    // of the program; safe to call from any thread.
    static const TPulseSimpleLibrary* Get();
};
