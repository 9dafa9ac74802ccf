// Reading what the password dialog shows from a picture of its client area: its size and the password box.
#include "tests/e2e/password_dialog_view.h"

#include "tests/e2e/colour_census.h"

namespace {

const QSize kClientSize(723, 480);

// The inside of the password box (264, 403, 217 x 21) without its frame and without the first few columns,
// where the text cursor of an empty box blinks.
const QRect kPasswordText(272, 406, 200, 15);

} // namespace

TPasswordDialogView::TPasswordDialogView(QImage clientArea) : image_(std::move(clientArea)) {}

bool TPasswordDialogView::HasDialogSize() const {
    return image_.size() == kClientSize;
}

bool TPasswordDialogView::PasswordBoxHasText() const {
    // One mask character is a dozen or so grey pixels of the 3000 inspected; the empty box is white.
    return TColourCensus::Of(image_, kPasswordText).Ink >= 0.003;
}

bool TPasswordDialogView::IsPainted() const {
    return TColourCensus::Of(image_, kPasswordText).Bright >= 0.5;
}

QString TPasswordDialogView::Describe() const {
    return QString("client %1x%2; password box: %3")
        .arg(image_.width())
        .arg(image_.height())
        .arg(TColourCensus::Of(image_, kPasswordText).Text());
}
