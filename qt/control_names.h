// Gives a window's Qt controls the names assistive technology announces them by.
#pragma once

#include "flow/accessible_names.h"

#include <QWidget>
#include <span>

class QLabel;

// Names every control of `window` that `names` lists. Text controls whose text is not their name also tell their
// text, as their description.
void NameControls(QWidget& window, std::span<const TAccessibleName> names);

// Makes the label's description follow its shown text; a label named by its own text has none, so that it is not
// read out twice. Call after every change of the text.
void DescribeShownText(QLabel& label);
