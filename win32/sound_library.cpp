// The system's sound functions (winmm.dll), loaded from the system folder at the first alert rather than at start-up.
#include "win32/sound_library.h"

bool TSoundFunctions::Resolve(TSystemLibrary& library, TSoundFunctions& functions) {
    return library.Resolve("sndPlaySoundW", functions.SndPlaySoundW);
}
