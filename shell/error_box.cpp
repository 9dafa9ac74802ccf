// The texts of the program's messages.
#include "shell/error_box.h"

QString InvalidPasswordMessage() {
    return QStringLiteral("Invalid password! Please enter correct password!");
}

QString ServiceErrorMessage(const std::u16string& reply) {
    return QStringLiteral("Application will quit now!") + QChar(u'\n') + QChar(u'\r') + QStringLiteral("Error (") +
           QString::fromStdU16String(reply) + QStringLiteral(")");
}
