// PulseAudio's simple playback API, loaded from the system the first time a sound is to be played.
#include "qt/pulse_simple_library.h"

const char* const TPulseSimpleLibrary::kLibraryName = VARNOLITE_PULSE_SIMPLE_SONAME;

// Kept open for the rest of the program once loaded: its client threads and handlers must not lose their code.
const TPulseSimpleLibrary* TPulseSimpleLibrary::Get() {
    return TLoadedLibrary<TPulseSimpleLibrary>::Get();
}
