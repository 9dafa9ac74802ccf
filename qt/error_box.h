// The program's one kind of message: a modal box titled "Error".
#pragma once

#include <QString>

// Shows one message and returns only when the user has dismissed it.
class TErrorBox {
public:
    virtual ~TErrorBox() = default;

    // Shows `message` and waits until it is dismissed.
    virtual void Show(const QString& message) = 0;
};
