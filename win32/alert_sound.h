// The alert sound of the signal window.
#pragma once

// Plays the sound carried in the program's resources once, without waiting; a sound still playing is cut off.
// Silent when the resource is missing or cannot be played.
void PlayAlertSound();
