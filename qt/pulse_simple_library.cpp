// PulseAudio's simple playback API, loaded from the system the first time a sound is to be played.
#include "qt/pulse_simple_library.h"

const char* const TPulseSimpleLibrary::kLibraryName = VARNOLITE_PULSE_SIMPLE_SONAME;

bool TPulseSimpleLibrary::Resolve(TSystemLibrary& library, TPulseSimpleLibrary& f) {
    // Every lookup runs, so that the first one missing is the one named.
    bool all = library.Resolve("pa_simple_new", f.New);
    all &= library.Resolve("pa_simple_write", f.Write);
    all &= library.Resolve("pa_simple_drain", f.Drain);
    all &= library.Resolve("pa_simple_flush", f.Flush);
    all &= library.Resolve("pa_simple_get_latency", f.Latency);
    all &= library.Resolve("pa_simple_free", f.Free);
    return all;
}

// Kept open for the rest of the program once loaded: its client threads and handlers must not lose their code.
const TPulseSimpleLibrary* TPulseSimpleLibrary::Get() {
    return TLoadedLibrary<TPulseSimpleLibrary>::Get();
}
