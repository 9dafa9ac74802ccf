// Reading what the password dialog shows from a picture of its client area: its size and the password box.
#pragma once

#include <QImage>
#include <QString>

// A picture of the password dialog's client area (723 x 480).
class PasswordDialogView {
public:
    explicit PasswordDialogView(QImage clientArea);

    // Whether the picture has the dialog's client size.
    bool hasDialogSize() const;

    // Whether the password box shows typed characters (its masks) rather than being empty.
    bool passwordBoxHasText() const;

    // A line for failure messages.
    QString describe() const;

private:
    QImage image_;
};
