// The error box on screen: a modal message box with the error icon and one "OK" button.
#pragma once

#include "qt/error_box.h"

// Shows each message in a modal box titled "Error", centred on the screen.
class TMessageErrorBox : public TErrorBox {
public:
    void Show(const QString& message) override;
};
