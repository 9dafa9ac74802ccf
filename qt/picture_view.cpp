// A control that shows a picture decoded only when the control is first painted.
#include "qt/picture_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <utility>

TPictureView::TPictureView(TLoader loader, QWidget* parent) : QWidget(parent), loader_(std::move(loader)) {}

const QPixmap& TPictureView::Picture() {
    if (loader_) {
        picture_ = std::exchange(loader_, nullptr)();
    }
    return picture_;
}

void TPictureView::paintEvent(QPaintEvent* event) {
    // Only the part to be painted is drawn, rather than the whole picture through the clip.
    const QRect exposed = event->rect();
    QPainter painter(this);
    painter.drawPixmap(exposed, Picture(), exposed);
}
