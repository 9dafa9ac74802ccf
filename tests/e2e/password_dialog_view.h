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

    // Whether the dialog has been painted: a window is black from its mapping until its first paint, and the
    // password box is white inside once it is drawn, with or without masks.
    bool IsPainted() const;

    // A line for failure messages.
    QString Describe() const;

private:
    QImage image_;
};
