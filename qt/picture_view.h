// A control that shows a picture decoded only when the control is first painted.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

// Shows the picture its loader gives at its top left corner, asking for it at the first paint (or the first call of
// Picture), so that a window is mapped before its pictures are decoded and a picture never shown is never decoded.
class TPictureView : public QWidget {
    Q_OBJECT

public:
    using TLoader = std::function<QPixmap()>;

    TPictureView(TLoader loader, QWidget* parent);

    // The picture, loaded now if it has not been yet.
    const QPixmap& Picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLoader loader_;
    QPixmap picture_;
};
