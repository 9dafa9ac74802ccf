// The frames and the placement of the program's windows.
#pragma once

class QDialog;
class QWidget;

// Gives `dialog` a fixed dialog frame with a title bar and a close button, and no minimise, maximise or help button.
void UseDialogFrame(QDialog& dialog);

// Places `window` so that its client area lies in the middle of the screen's available area.
void CentreOnScreen(QWidget& window);
