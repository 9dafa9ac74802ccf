// The alert sound, read from the program's own resources at each playing and played from memory.
#include "win32/alert_sound.h"

#include "assets/windows/resource_names.h"
#include "win32/program_resource.h"
#include "win32/windows_api.h"

#include <exception>

void PlayAlertSound() {
    namespace names = varnolite::resource_names;
    const std::span<const BYTE> image = ProgramResource(names::kAlertSound, names::kAlertSoundType);
    if (image.empty()) {
        return;
    }
    try {
        // With SND_MEMORY the "name" is the address of a whole WAV file image.
        sndPlaySoundW(reinterpret_cast<LPCWSTR>(image.data()), SND_MEMORY | SND_ASYNC);
    } catch (const std::exception&) {
        // The sound's DLL could not be loaded (win32/delay_load_failure.h, which logged it): the signal goes on
        // without its sound rather than ending the program.
    }
}
