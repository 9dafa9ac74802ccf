// The frame of the program's modal windows: a title bar with the caption and a close button only.
#pragma once

class QDialog;

// Gives `dialog` a fixed dialog frame with a title bar and a close button, and no minimise, maximise or help button.
void UseDialogFrame(QDialog& dialog);
