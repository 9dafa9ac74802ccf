// Reading what the password dialog shows from a picture of its client area: its size and the password box.
#include "tests/e2e/password_dialog_view.h"

#include "tests/e2e/colour_census.h"

namespace {

const QSize kClientSize(723, 480);

// The inside of the password box (264, 403, 217 x 21) without its frame and without the first few columns,
// where the text cursor of an empty box blinks.
const QRect kPasswordText(272, 406, 200, 15);

} // namespace

PasswordDialogView::PasswordDialogView(QImage clientArea) : image_(std::move(clientArea)) {}

bool PasswordDialogView::hasDialogSize() const {
    return image_.size() == kClientSize;
}

bool PasswordDialogView::passwordBoxHasText() const {
    // One mask character is a dozen or so grey pixels of the 3000 inspected; the empty box is white.
    return ColourCensus::of(image_, kPasswordText).ink >= 0.003;
}

QString PasswordDialogView::describe() const {
    return QString("client %1x%2; password box: %3")
        .arg(image_.width())
        .arg(image_.height())
        .arg(ColourCensus::of(image_, kPasswordText).text());
}
