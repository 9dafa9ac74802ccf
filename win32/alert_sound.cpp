// The alert sound, read from the program's own resources at each playing and played from memory.
#include "win32/alert_sound.h"

#include "assets/windows/resource_names.h"
#include "win32/windows_api.h"

#include <exception>

void PlayAlertSound() {
    namespace names = varnolite::resource_names;
    HRSRC resource = FindResourceW(nullptr, names::kAlertSound, names::kAlertSoundType);
    if (resource == nullptr) {
        return;
    }
    HGLOBAL loaded = LoadResource(nullptr, resource);
    if (loaded == nullptr) {
        return;
    }
    const void* image = LockResource(loaded);
    if (image == nullptr) {
        return;
    }
    try {
        // With SND_MEMORY the "name" is the address of a whole WAV file image.
        sndPlaySoundW(static_cast<LPCWSTR>(image), SND_MEMORY | SND_ASYNC);
    } catch (const std::exception&) {
        // The sound's DLL could not be loaded (win32/delay_load_failure.h, which logged it): the signal goes on
        // without its sound rather than ending the program.
    }
}
