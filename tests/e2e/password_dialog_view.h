// Reading what the password dialog shows from a picture of its client area: its size and the password box.
#pragma once

#include <QImage>
#include <QString>

// A picture of the password dialog's client area (723 x 480).
class TPasswordDialogView {
public:
    explicit TPasswordDialogView(QImage clientArea);

    // Whether the picture has the dialog's client size.
    bool HasDialogSize() const;

    // Whether the password box shows typed characters (its masks) rather than being empty.
    bool PasswordBoxHasText() const;

    // A line for failure messages.
    QString Describe() const;

private:
    QImage image_;
};
