// The texts of the program's error boxes.
#pragma once

#include <string>

// The title of every error box.
inline constexpr char16_t kErrorBoxTitle[] = u"Error";

// The message for a password that the service rejected.
std::u16string InvalidPasswordMessage();

// The message for any other error that the service reports; `reply` is the whole service reply.
std::u16string ServiceErrorMessage(const std::u16string& reply);
