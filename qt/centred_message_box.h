// A message box that fits itself into the screen and places itself in the middle of it.
#pragma once

#include <QMessageBox>
#include <string>

// A message box that always fits the screen's available area, with its buttons within reach, centred on the screen
// whatever window is active when it opens. A text too long for the screen is shown cut, ending in an ellipsis; the
// whole text then goes to the log.
class TCentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The box knows its final size only once it is being shown.
    void showEvent(QShowEvent* event) override;

private:
    // The room the box's client area may take: the screen's available area less the window frame.
    QSize Room() const;

    // Whether the box, laid out for its current text, fits `room`; narrows it to the room's width if that lets
    // the text wrap into the room.
    bool FitsInto(const QSize& room);

    // Shows `text`, which is the whole message or a cut start of it.
    void ShowText(const std::u16string& text);
};
