// The texts of the program's error boxes.
#include "flow/messages.h"

std::u16string InvalidPasswordMessage() {
    return u"Invalid password! Please enter correct password!";
}

std::u16string ServiceErrorMessage(const std::u16string& reply) {
    return u"Application will quit now!" + std::u16string(u"\n\r") + u"Error (" + reply + u")";
}
