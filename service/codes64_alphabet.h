// The Codes64 alphabet as a literal; the build reads it from this file to write the stored service address.
#pragma once

// A fixed shuffle of the 64 symbols; a symbol's value is its position.
inline constexpr char16_t kCodes64Alphabet[] = u"yVrzUIau1RTEw2Dk3tso0YQgq7G6Z5nMPF4KlAdfBbe_LXvpxcjShJm-iCHN98OW";
