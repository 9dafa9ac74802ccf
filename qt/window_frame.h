// The frames and the placement of the program's windows.
#pragma once

class QDialog;
class QWidget;

// Gives `dialog` a fixed dialog frame with a title bar and a close button, and no minimise, maximise or help button.
void UseDialogFrame(QDialog& dialog);

// Places the top-level `window` in the work area of its screen by the program's placement rule (PlaceInWorkArea).
void CentreOnScreen(QWidget& window);
