// Builds a window's Qt controls from its toolkit-neutral layout table.
#pragma once

#include "flow/layout_table.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <span>

class QLabel;

// Creates every control of `layout` on `window`, in table order, each named after its row.
void BuildControls(QWidget& window, std::span<const TControlLayout> layout);

// Sets the text of a label that fits itself to its text, keeping its top-left corner.
void SetAutoSizeText(QLabel& label, const QString& text);

// The layout's rectangle, size and colour in Qt's terms.
QRect QtRect(const TRect& rect);
QSize QtSize(const TSize& size);
QColor QtColour(const TColour& colour);

// Returns the control named `name` on `window`; the layout guarantees it exists.
template <typename T> T* Control(QWidget& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT(control);
    return control;
}
