// Builds a window's Qt controls from its toolkit-neutral layout table.
#include "qt/control_builder.h"

#include "qt/control_roles.h"
#include "qt/jpeg_image.h"
#include "qt/pair_selector_accessible.h"
#include "qt/picture_view.h"
#include "qt/trade_log_accessible.h"
#include "qt/trade_log_view.h"
#include "qt/ui_fonts.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResource>
#include <QStyledItemDelegate>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace {

// Pictures are among the program's resources under this folder.
const QString kPictureFolder = QStringLiteral(":/images/");

Qt::Alignment QtAlignment(const TControlLayout& row) {
    const Qt::Alignment horizontal =
        row.HorizontalAlignment == THorizontalAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    const Qt::Alignment vertical =
        row.VerticalAlignment == TVerticalAlignment::Middle ? Qt::AlignVCenter : Qt::AlignTop;
    return horizontal | vertical;
}

// A picture decoded once for the window it appears in, at one size, however many controls show it. The controls
// share its pixels with this cache, which goes with the last of them.
using TDecodedPictures = std::map<std::tuple<QString, int, int>, QPixmap>;

// JPEG pictures are decoded by libjpeg straight into the screen's format: Qt would load its image plugins to find
// the one that reads them. Other pictures are PNG, which Qt reads without a plugin.
QImage DecodePicture(const QString& file) {
    const QString path = kPictureFolder + file;
    if (file.endsWith(QLatin1String(".jpg"))) {
        return DecodeJpeg(QResource(path).uncompressedData());
    }
    return QImage(path);
}

// A stretched picture is scaled to its control's fixed size once, here: a label that scales its contents keeps the
// original besides the scaled copy and scales again whenever its size changes, which a fixed layout never does.
// Pictures are decoded into an image of their own: QPixmap(path) would also leave a copy in the pixmap cache that
// outlives the window showing it (the password dialog is freed after every showing). QPixmap::fromImage converts to
// the screen's format once, and the controls showing one picture share its pixels.
QPixmap LoadPicture(const QString& file, QSize stretchedTo, TDecodedPictures& decoded) {
    QPixmap& picture = decoded[{file, stretchedTo.width(), stretchedTo.height()}];
    if (picture.isNull()) {
        QImage image = DecodePicture(file);
        if (stretchedTo.isValid() && image.size() != stretchedTo) {
            image = image.scaled(stretchedTo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        // Handed over, the decoded pixels become the pixmap's: given a copy, Qt would convert into new memory.
        picture = QPixmap::fromImage(std::move(image));
    }
    return picture;
}

// The picture is decoded when the control is first painted: after its window is mapped, not before.
TPictureView* MakePicture(const TControlLayout& row, QWidget* parent, bool stretched,
                          const std::shared_ptr<TDecodedPictures>& decoded) {
    const QString file = QString::fromLatin1(row.Content);
    const QSize stretchedTo = stretched ? QtRect(row.Geometry).size() : QSize();
    return new TPictureView([file, stretchedTo, decoded] { return LoadPicture(file, stretchedTo, *decoded); }, parent);
}

QLabel* MakeLabel(const TControlLayout& row, QWidget* parent, bool wordWrap) {
    auto* label = new QLabel(QString::fromLatin1(row.Content), parent);
    label->setAlignment(QtAlignment(row));
    label->setWordWrap(wordWrap);
    return label;
}

TTradeLogView* MakeMemo(const TControlLayout& row, QWidget* parent) {
    // The view draws its own text, so assistive technology needs to be told how to read it.
    InstallTradeLogAccessible();
    auto* memo = new TTradeLogView(parent);
    memo->setStyleSheet(
        QStringLiteral("TTradeLogView { background: %1; color: %2; border: 1px solid %3; }")
            .arg(QtColour(kMemoFill).name(), QtColour(row.TextColour).name(), QtColour(kMemoBorder).name()));
    return memo;
}

QComboBox* MakeComboBox(const TControlLayout& row, QWidget* parent) {
    // Named lists keep their names for assistive technology.
    InstallPairSelectorAccessible();
    auto* combo = new QComboBox(parent);
    // A plain list that opens below the control, with items that honour their own height.
    combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    combo->setItemDelegate(new QStyledItemDelegate(combo));
    combo->setMaxVisibleItems(kListVisibleItems);
    const QStringList items = QString::fromLatin1(row.Content).split(QLatin1Char('\n'));
    for (const QString& item : items) {
        combo->addItem(item);
        combo->setItemData(combo->count() - 1, QSize(0, kListItemHeight), Qt::SizeHintRole);
    }
    combo->setCurrentIndex(0);
    return combo;
}

QFrame* MakePanel(const TControlLayout& row, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; }")
            .arg(QString::fromLatin1(row.Name), QtColour(kPanelFill).name(), QtColour(kPanelBorder).name()));
    return panel;
}

QLineEdit* MakePasswordEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    // Every typed character shows as the mask rather than the style's own bullet.
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(static_cast<int>(kPasswordMask)));
    edit->setMaxLength(kPasswordLengthLimit);
    return edit;
}

QWidget* MakeControl(const TControlLayout& row, QWidget* parent, const std::shared_ptr<TDecodedPictures>& decoded) {
    switch (row.Kind) {
    case TControlKind::Picture:
        return MakePicture(row, parent, false, decoded);
    case TControlKind::StretchedPicture:
        return MakePicture(row, parent, true, decoded);
    case TControlKind::Label:
    case TControlKind::AutoSizeLabel:
        return MakeLabel(row, parent, false);
    case TControlKind::WrappingText:
        return MakeLabel(row, parent, true);
    case TControlKind::Memo:
        return MakeMemo(row, parent);
    case TControlKind::ComboBox:
        return MakeComboBox(row, parent);
    case TControlKind::Panel:
        return MakePanel(row, parent);
    case TControlKind::PasswordEdit:
        return MakePasswordEdit(parent);
    case TControlKind::Button:
        return new QPushButton(QString::fromLatin1(row.Content), parent);
    }
    return new QWidget(parent);
}

bool TakesFocus(TControlKind kind) {
    return kind == TControlKind::Memo || kind == TControlKind::ComboBox || kind == TControlKind::PasswordEdit ||
           kind == TControlKind::Button;
}

void ApplyLook(QWidget& control, const TControlLayout& row) {
    control.setFont(UiFont(row.FontRole, row.FontPixels, row.Bold));
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, QtColour(row.TextColour));
    palette.setColor(QPalette::Text, QtColour(row.TextColour));
    control.setPalette(palette);
}

} // namespace

void BuildControls(QWidget& window, std::span<const TControlLayout> layout) {
    // Before any control exists: Qt keeps the first description it makes of a widget.
    InstallControlRoles();
    QWidget* previousFocus = nullptr;
    const auto decoded = std::make_shared<TDecodedPictures>();
    for (const TControlLayout& row : layout) {
        QWidget* parent = *row.Parent ? Control<QWidget>(window, row.Parent) : &window;
        QWidget* control = MakeControl(row, parent, decoded);
        control->setObjectName(QString::fromLatin1(row.Name));
        control->setGeometry(QtRect(row.Geometry));
        ApplyLook(*control, row);
        if (row.Kind == TControlKind::AutoSizeLabel) {
            control->adjustSize();
        }
        control->setVisible(row.Shown);
        if (TakesFocus(row.Kind)) {
            control->setFocusPolicy(Qt::StrongFocus);
            if (previousFocus) {
                QWidget::setTabOrder(previousFocus, control);
            }
            previousFocus = control;
        } else {
            control->setFocusPolicy(Qt::NoFocus);
        }
    }
}

void SetAutoSizeText(QLabel& label, const QString& text) {
    label.setText(text);
    label.adjustSize();
}

QRect QtRect(const TRect& rect) {
    return {rect.Left, rect.Top, rect.Width, rect.Height};
}

QSize QtSize(const TSize& size) {
    return {size.Width, size.Height};
}

QColor QtColour(const TColour& colour) {
    return QColor::fromRgb(colour.Red, colour.Green, colour.Blue);
}
