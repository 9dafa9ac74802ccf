// The texts of the program's messages.
#include "shell/error_box.h"

QString InvalidPasswordMessage() {
    return QStringLiteral("Invalid password! Please enter correct password!");
}

QString ServiceErrorMessage(const std::u16string& reply) {
    // Built in one allocation: the reply may be megabytes, and a chain of sums would copy it at every step.
    const QStringView head = u"Application will quit now!\n\rError (";
    QString message;
    message.reserve(head.size() + static_cast<qsizetype>(reply.size()) + 1);
    message.append(head).append(QStringView(reply.data(), static_cast<qsizetype>(reply.size()))).append(u')');
    return message;
}
