// The alert sound, read from the program's own resources at each playing and played from memory.
#include "win32/alert_sound.h"

#include "assets/windows/resource_names.h"
#include "service/log_file.h"
#include "win32/program_log.h"
#include "win32/program_resource.h"
#include "win32/sound_library.h"
#include "win32/windows_api.h"

void PlayAlertSound() {
    namespace names = varnolite::resource_names;
    const std::span<const BYTE> image = ProgramResource(names::kAlertSound, names::kAlertSoundType);
    if (image.empty()) {
        return;
    }
    const TSoundFunctions* sound = TSoundLibrary::Get();
    if (sound == nullptr) {
        // The signal goes on without its sound rather than ending the program.
        WriteLog(kShellLogCategory, std::string_view(TSoundLibrary::LoadError()));
        return;
    }
    // With SND_MEMORY the "name" is the address of a whole WAV file image.
    sound->SndPlaySoundW(reinterpret_cast<LPCWSTR>(image.data()), SND_MEMORY | SND_ASYNC);
}
