// Test doubles of the Qt windows' outside effects.
#include "tests/shell/shell_fakes.h"

void TRecordingErrorBox::Show(const QString& message) {
    Messages.push_back(message);
    if (WhileShown) {
        WhileShown();
    }
}
