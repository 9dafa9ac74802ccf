// PulseAudio's simple playback API, loaded from the system the first time a sound is to be played.
#include "qt/pulse_simple_library.h"

#include "service/system_library.h"

namespace {

// The soname of the client library's ABI (cmake/VarnoliteRuntimeLibraries.cmake).
constexpr const char* kLibraryName = VARNOLITE_PULSE_SIMPLE_SONAME;

TPulseSimpleLibrary* Load() {
    TSystemLibrary library(kLibraryName);
    static TPulseSimpleLibrary functions;
    if (!library.Opened() || !library.Resolve("pa_simple_new", functions.New) ||
        !library.Resolve("pa_simple_write", functions.Write) || !library.Resolve("pa_simple_drain", functions.Drain) ||
        !library.Resolve("pa_simple_flush", functions.Flush) ||
        !library.Resolve("pa_simple_get_latency", functions.Latency) ||
        !library.Resolve("pa_simple_free", functions.Free)) {
        library.Close();
        return nullptr;
    }
    // Kept open for the rest of the program: its client threads and handlers must not lose their code.
    return &functions;
}

} // namespace

const TPulseSimpleLibrary* TPulseSimpleLibrary::Get() {
    static const TPulseSimpleLibrary* const library = Load();
    return library;
}
