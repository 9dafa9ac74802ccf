// Test doubles of the Qt windows' outside effects.
#include "tests/qt/fakes.h"

void TRecordingErrorBox::Show(const QString& message) {
    Messages.push_back(message);
    if (WhileShown) {
        WhileShown();
    }
}
