// What assistive technology (a screen reader, a magnifier) calls each control of the two windows, read by every
// face so that a control is announced alike on every system.
#pragma once

#include <span>
#include <string>
#include <string_view>

// One control's accessible name. Control is the control's name in its window's layout.
struct TAccessibleName {
    const char* Control;
    const char* Name;
};

// The names of the signal window's controls. A criterion's two marks share a place and never show together, so
// each says which of the two states it stands for.
std::span<const TAccessibleName> SignalWindowAccessibleNames();

// The names of the password dialog's controls; the password box is named by the label in front of it.
std::span<const TAccessibleName> PasswordDialogAccessibleNames();

// The name `names` gives the control `control`; null when it gives none.
const char* FindAccessibleName(std::span<const TAccessibleName> names, const char* control);

// What a control that shows a text tells besides its name: the text it shows, or nothing when that text is its name
// (so that it is not read out twice).
std::u16string ShownTextDescription(std::u16string_view name, std::u16string_view shownText);
