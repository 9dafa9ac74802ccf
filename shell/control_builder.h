// Builds a window's controls from its layout table.
#pragma once

#include "shell/layout_tables.h"

#include <QString>
#include <QWidget>
#include <span>

// Creates every control of `layout` on `window`, in table order, each named after its row.
void BuildControls(QWidget& window, std::span<const TControlLayout> layout);

// Sets the text of a label that fits itself to its text, keeping its top-left corner.
void SetAutoSizeText(class QLabel& label, const QString& text);

// Returns the control named `name` on `window`; the layout guarantees it exists.
template <typename T> T* Control(QWidget& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT(control);
    return control;
}
