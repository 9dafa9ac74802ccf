// The signal window in Qt widgets.
#include "qt/signal_window.h"

#include "flow/layout_table.h"
#include "qt/alert_player.h"
#include "qt/application_loop.h"
#include "qt/control_builder.h"
#include "qt/control_names.h"
#include "qt/control_roles.h"
#include "qt/desktop_notifier.h"
#include "qt/error_box.h"
#include "qt/icon_images.h"
#include "qt/picture_view.h"
#include "qt/signal_window_menu.h"
#include "qt/trade_log_accessible.h"
#include "qt/trade_log_view.h"
#include "qt/ui_fonts.h"
#include "qt/window_frame.h"
#include "qt/window_system.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

namespace {

QTimer* MakeTimer(QObject* owner, TSignalTimer which) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QString::fromLatin1(TimerName(which)));
    return timer;
}

bool SizesItselfToItsText(TSignalControl control) {
    const TControlLayout* row = FindControl(SignalWindowLayout(), ControlName(control));
    return row && row->Kind == TControlKind::AutoSizeLabel;
}

} // namespace

TQtSignalWindow::TQtSignalWindow(TQtServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      services_(std::move(services)),
      form_(*this, services_.Query, services_.History != nullptr ? *services_.History : noHistory_),
      menu_(new TSignalWindowMenu(*this, [this](TSignalCommand command) { form_.CommandChosen(command); })) {
    // Before the caption is set, which may already make Qt describe the window to assistive technology.
    InstallControlRoles();
    setObjectName(QString::fromLatin1(ControlName(TSignalControl::Window)));
    setWindowTitle(QString::fromStdU16String(kSignalWindowCaption));
    setWindowIcon(ProgramIcon());
    setFont(UiFont(TFontRole::SignalWindow, 11, false));
    QPalette background = palette();
    background.setColor(QPalette::Window, QtColour(kSignalWindowBackground));
    setPalette(background);
    setFixedSize(QtSize(kSignalWindowSize));

    BuildControls(*this, SignalWindowLayout());
    NameControls(*this, SignalWindowAccessibleNames());
    Image1 = Control<TPictureView>(*this, "Image1");
    Image2 = Control<TPictureView>(*this, "Image2");
    Image_Criteria1_false = Control<TPictureView>(*this, "Image_Criteria1_false");
    Image_Criteria2_false = Control<TPictureView>(*this, "Image_Criteria2_false");
    Image_Criteria3_false = Control<TPictureView>(*this, "Image_Criteria3_false");
    Image_Criteria4_false = Control<TPictureView>(*this, "Image_Criteria4_false");
    Image_Criteria1_true = Control<TPictureView>(*this, "Image_Criteria1_true");
    Image_Criteria2_true = Control<TPictureView>(*this, "Image_Criteria2_true");
    Image_Criteria3_true = Control<TPictureView>(*this, "Image_Criteria3_true");
    Image_Criteria4_true = Control<TPictureView>(*this, "Image_Criteria4_true");
    Label_Signal = Control<QLabel>(*this, "Label_Signal");
    Timer1 = MakeTimer(this, TSignalTimer::Timer1);
    Timer2 = MakeTimer(this, TSignalTimer::Timer2);
    Text1 = Control<QLabel>(*this, "Text1");
    Memo_trade_log = Control<TTradeLogView>(*this, "Memo_trade_log");
    CB_Pair = Control<QComboBox>(*this, "CB_Pair");
    Panel1 = Control<QFrame>(*this, "Panel1");
    Label1 = Control<QLabel>(*this, "Label1");
    controls_[0] = this;
    for (std::size_t i = 1; i < controls_.size(); ++i) {
        controls_[i] = Control<QWidget>(*this, ControlName(static_cast<TSignalControl>(i)));
    }

    connect(Timer1, &QTimer::timeout, this, [this] { form_.Timer1Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { form_.Timer2Timer(); });
    // activated, not currentIndexChanged: choosing the pair already shown shows the notice as well, and the first
    // entry selected while the window is built shows none.
    connect(CB_Pair, &QComboBox::activated, this, [this] { form_.CB_PairChange(); });
    // The menu key comes as a context menu event; Shift+F10 is the other key desktops open a menu with.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] { PopUpMenuAtFocus(); });
    qApp->installEventFilter(this);

    CentreOnScreen(*this);
}

void TQtSignalWindow::ShowControl(TSignalControl control, bool shown) {
    QWidget* widget = Widget(control);
    if (shown && widget != this && widget->isHidden()) {
        unpainted_ += QRect(widget->mapTo(this, QPoint()), widget->size());
    }
    widget->setVisible(shown);
}

void TQtSignalWindow::SetText(TSignalControl control, const std::u16string& text) {
    const QString value = QString::fromStdU16String(text);
    if (control == TSignalControl::Window) {
        setWindowTitle(value);
        return;
    }
    if (qobject_cast<TTradeLogView*>(Widget(control)) != nullptr) {
        SetLines(control, TradeLogLinesOf(text));
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(Widget(control))) {
        if (SizesItselfToItsText(control)) {
            SetAutoSizeText(*label, value);
        } else {
            label->setText(value);
        }
        DescribeShownText(*label);
    }
}

std::u16string TQtSignalWindow::Text(TSignalControl control) const {
    if (control == TSignalControl::Window) {
        return windowTitle().toStdU16String();
    }
    if (const auto* label = qobject_cast<const QLabel*>(Widget(control))) {
        return label->text().toStdU16String();
    }
    if (const auto* view = qobject_cast<const TTradeLogView*>(Widget(control))) {
        return view->Text().toStdU16String();
    }
    // A drop-down list reads as the entry chosen; pictures and panels have no text.
    return SelectedText(control).value_or(std::u16string());
}

std::optional<std::u16string> TQtSignalWindow::SelectedText(TSignalControl control) const {
    const auto* list = qobject_cast<const QComboBox*>(Widget(control));
    if (!list || list->currentIndex() < 0) {
        return std::nullopt;
    }
    return list->currentText().toStdU16String();
}

void TQtSignalWindow::SetLines(TSignalControl control, const TTextLines& lines) {
    auto* view = qobject_cast<TTradeLogView*>(Widget(control));
    if (!view) {
        return;
    }
    // Assistive technology hears what the text was before; it is read only while such a reader listens, since a log
    // can hold many thousands of lines.
    const QString oldText = QAccessible::isActive() ? TradeLogText(*view) : QString();
    // The view shares the record's lines rather than copying them, and shows them from the top-left corner with
    // nothing selected, as a caret at the start would.
    view->SetLines(lines);
    AnnounceTradeLogText(*view, oldText);
}

void TQtSignalWindow::StartTimer(TSignalTimer timer, std::chrono::milliseconds interval) {
    TimerOf(timer)->start(interval);
}

void TQtSignalWindow::StopTimer(TSignalTimer timer) {
    TimerOf(timer)->stop();
}

TPasswordOutcome TQtSignalWindow::AskPassword() {
    return services_.AskPassword ? services_.AskPassword() : TPasswordOutcome{mrCancel, false};
}

void TQtSignalWindow::ShowErrorBox(const std::u16string& text) {
    if (services_.ErrorBox) {
        services_.ErrorBox->Show(QString::fromStdU16String(text));
    }
}

void TQtSignalWindow::PlayAlert() {
    if (services_.Alert) {
        services_.Alert->Play();
    }
}

void TQtSignalWindow::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TQtSignalWindow::FlushScreen() {
    // Controls shown since the last flush are painted now, without handling any event; the pixels and the caption
    // then go out to the window system.
    if (!unpainted_.isEmpty() && isVisible()) {
        repaint(unpainted_);
    }
    unpainted_ = QRegion();
    FlushWindowSystem();
}

void TQtSignalWindow::Pause(std::chrono::milliseconds duration) {
    if (services_.Pause) {
        services_.Pause(duration);
    }
}

void TQtSignalWindow::Terminate() {
    if (services_.Application) {
        services_.Application->Terminate();
    }
}

void TQtSignalWindow::closeEvent(QCloseEvent* event) {
    Terminate();
    event->accept();
}

TWindowStanding TQtSignalWindow::Standing() const {
    if (!isVisible()) {
        return TWindowStanding::NotShown;
    }
    return isActiveWindow() && !isMinimized() ? TWindowStanding::InFront : TWindowStanding::Behind;
}

void TQtSignalWindow::AskForAttention(const TSignalNotice& notice) {
    // Marks the window as demanding attention until it is activated.
    QApplication::alert(this);
    if (services_.Notifier) {
        services_.Notifier->Show(QString::fromStdU16String(notice.Title), QString::fromStdU16String(notice.Body));
    }
}

void TQtSignalWindow::SetCommandChecked(TSignalCommand command, bool checked) {
    menu_->SetChecked(command, checked);
}

bool TQtSignalWindow::OpenWithDesktop(const TFilePath& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

bool TQtSignalWindow::eventFilter(QObject* watched, QEvent* event) {
    // Some controls take a context menu event without showing a menu (the pair selector does), so the window takes
    // it before any of its controls does.
    if (event->type() == QEvent::ContextMenu && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        menu_->PopUp(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TQtSignalWindow::PopUpMenuAtFocus() {
    // Below the control that has the focus, as the menu key would place it.
    const QWidget* focus = focusWidget() != nullptr ? focusWidget() : this;
    menu_->PopUp(focus->mapToGlobal(focus->rect().center()));
}

QWidget* TQtSignalWindow::Widget(TSignalControl control) const {
    return controls_[static_cast<std::size_t>(control)];
}

QTimer* TQtSignalWindow::TimerOf(TSignalTimer timer) const {
    return timer == TSignalTimer::Timer1 ? Timer1 : Timer2;
}
