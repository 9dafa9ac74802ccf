// The texts of the program's error boxes.
#include "flow/messages.h"

#include <string_view>

std::u16string InvalidPasswordMessage() {
    return u"Invalid password! Please enter correct password!";
}

std::u16string ServiceErrorMessage(const std::u16string& reply) {
    // Built in one allocation: the reply may be megabytes, and a chain of sums would copy it at every step.
    const std::u16string_view head = u"Application will quit now!\n\rError (";
    std::u16string message;
    message.reserve(head.size() + reply.size() + 1);
    message.append(head).append(reply).append(u")");
    return message;
}
