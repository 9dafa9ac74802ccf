// The program's one kind of message: a modal box titled "Error", and the texts it shows.
#pragma once

#include <QString>
#include <string>

// Shows one message and returns only when the user has dismissed it.
class TErrorBox {
public:
    virtual ~TErrorBox() = default;

    // Shows `message` and waits until it is dismissed.
    virtual void Show(const QString& message) = 0;
};

// The message for a password that the service rejected.
QString InvalidPasswordMessage();

// The message for any other error that the service reports; `reply` is the whole service reply.
QString ServiceErrorMessage(const std::u16string& reply);
