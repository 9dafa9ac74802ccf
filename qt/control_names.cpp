// Gives a window's Qt controls the names assistive technology announces them by.
#include "qt/control_names.h"

#include <QLabel>

void NameControls(QWidget& window, std::span<const TAccessibleName> names) {
    for (const TAccessibleName& entry : names) {
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(entry.Control));
        if (!control) {
            continue;
        }
        control->setAccessibleName(QString::fromUtf8(entry.Name));
        // A label with a fixed name would otherwise hide what it shows: Qt reads a label's text only as its name.
        auto* label = qobject_cast<QLabel*>(control);
        if (label && label->pixmap().isNull()) {
            DescribeShownText(*label);
        }
    }
}

void DescribeShownText(QLabel& label) {
    label.setAccessibleDescription(QString::fromStdU16String(
        ShownTextDescription(label.accessibleName().toStdU16String(), label.text().toStdU16String())));
}
