// The roles assistive technology is told for the windows' plain widgets, where Qt's own would mislead.
#pragma once

// Lets Qt describe a plain panel (a QFrame itself, not a control built on one) as a group of the controls on it,
// and a plain top-level widget as a window. Qt's own roles reach AT-SPI as a frame, the role of a top-level
// window, for the panel, and as a filler, a mere spacer, for the signal window. Installing it more than once
// changes nothing.
void InstallControlRoles();
