// PulseAudio's simple playback API, loaded from the system the first time a sound is to be played.
#include "qt/pulse_simple_library.h"

#include <dlfcn.h>

namespace {

// The soname of the client library's ABI, as packaged (libpulse0).
constexpr const char* kLibraryName = "libpulse-simple.so.0";

template <typename TFunction> bool Resolve(void* library, const char* name, TFunction& function) {
    function = reinterpret_cast<TFunction>(dlsym(library, name));
    return function != nullptr;
}

TPulseSimpleLibrary* Load() {
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        return nullptr;
    }
    static TPulseSimpleLibrary functions;
    if (!Resolve(library, "pa_simple_new", functions.New) || !Resolve(library, "pa_simple_write", functions.Write) ||
        !Resolve(library, "pa_simple_drain", functions.Drain) ||
        !Resolve(library, "pa_simple_flush", functions.Flush) ||
        !Resolve(library, "pa_simple_get_latency", functions.Latency) ||
        !Resolve(library, "pa_simple_free", functions.Free)) {
        dlclose(library);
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
