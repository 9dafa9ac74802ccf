// A message box that places itself in the middle of the screen.
#pragma once

#include <QMessageBox>

// A message box centred on the screen, whatever window is active when it opens.
class TCentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The box knows its final size only once it is being shown.
    void showEvent(QShowEvent* event) override;
};
