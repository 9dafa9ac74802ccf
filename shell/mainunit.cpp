// The signal window: its refresh cycle, alert, status animation and pair selector.
#include "shell/mainunit.h"

#include "service/reply.h"
#include "service/service_query.h"
#include "shell/alert_player.h"
#include "shell/application_loop.h"
#include "shell/control_builder.h"
#include "shell/error_box.h"
#include "shell/layout_tables.h"
#include "shell/password_query.h"
#include "shell/startup.h"
#include "shell/trade_log_view.h"
#include "shell/ui_fonts.h"
#include "shell/window_frame.h"
#include "shell/window_system.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QTimer>

namespace {

const QString kRestingTitle = QStringLiteral("Varnolite");
const QString kUpdatingTitle = QStringLiteral("Varnolite - updating ...");
// Both intervals are in milliseconds: a refresh every 15 seconds and an animation step every
// second.
constexpr int kRefreshIntervalMs = 15000;
constexpr int kAnimationIntervalMs = 1000;
constexpr std::chrono::milliseconds kNoticePause{2000};
// The status line's dot counter runs 0 to 3; anything above starts it again.
constexpr int kMostDots = 3;
constexpr QRgb kWindowBackground = 0xFFF1F1F1;

// The owner deletes the timer as its QObject parent. The timer comes back stopped, so the caller
// decides when ticks may begin.
QTimer* MakeTimer(QObject* owner, const char* name, int intervalMs) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    return timer;
}

} // namespace

// CustomizeWindowHint switches off the default title bar hints, so only the ones listed here
// apply; there is no maximise button, which suits the fixed size set below.
TMainForm::TMainForm(TShellServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      services_(std::move(services)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kRestingTitle);
    setWindowIcon(QIcon(QStringLiteral(":/ICON/MAINICON")));
    setFont(UiFont(TFontRole::SignalWindow, 11, false));
    // The palette is copied, changed in one role and set again, so the window keeps its other
    // colours.
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor::fromRgb(kWindowBackground));
    setPalette(background);
    setFixedSize(kSignalWindowSize);

    BuildControls(*this, SignalWindowLayout());
    // The lookups only work after BuildControls has made the widgets. They search all levels below
    // the window, so controls placed inside Image1 or Panel1 are found as well. The template type
    // must match the widget made for the row, or the search finds nothing.
    Image1 = Control<QLabel>(*this, "Image1");
    Image2 = Control<QLabel>(*this, "Image2");
    Image_Criteria1_false = Control<QLabel>(*this, "Image_Criteria1_false");
    Image_Criteria2_false = Control<QLabel>(*this, "Image_Criteria2_false");
    Image_Criteria3_false = Control<QLabel>(*this, "Image_Criteria3_false");
    Image_Criteria4_false = Control<QLabel>(*this, "Image_Criteria4_false");
    Image_Criteria1_true = Control<QLabel>(*this, "Image_Criteria1_true");
    Image_Criteria2_true = Control<QLabel>(*this, "Image_Criteria2_true");
    Image_Criteria3_true = Control<QLabel>(*this, "Image_Criteria3_true");
    Image_Criteria4_true = Control<QLabel>(*this, "Image_Criteria4_true");
    Label_Signal = Control<QLabel>(*this, "Label_Signal");
    Timer1 = MakeTimer(this, "Timer1", kRefreshIntervalMs);
    Timer2 = MakeTimer(this, "Timer2", kAnimationIntervalMs);
    Text1 = Control<QLabel>(*this, "Text1");
    Memo_trade_log = Control<TTradeLogView>(*this, "Memo_trade_log");
    CB_Pair = Control<QComboBox>(*this, "CB_Pair");
    Panel1 = Control<QFrame>(*this, "Panel1");
    Label1 = Control<QLabel>(*this, "Label1");

    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);
    // activated, not currentIndexChanged: choosing the pair already shown shows the notice as well.
    connect(CB_Pair, &QComboBox::activated, this, &TMainForm::CB_PairChange);

    CentreOnScreen(*this);
}

// DoTimer blocks until the first reply has been handled. Starting Timer1 after it makes the first
// 15 seconds count from the end of that refresh rather than from its start.
void TMainForm::FormCreate() {
    Timer2->start();
    DoTimer();
    Timer1->start();
}

void TMainForm::DoTimer() {
    setWindowTitle(kUpdatingTitle);
    // The query blocks the thread; the title bar must already show the new title by then.
    FlushWindowSystem();
    // MT4PASS is shared with the password dialog, which writes it when OK is pressed, so each
    // refresh uses the password typed last.
    const std::string web_res = QueryWithPassword(services_.Query, MT4PASS);
    // The title is restored before the reply is handled, since a rejected password or a service
    // error opens a box that waits for the user, and the window would claim to be updating all
    // that time.
    setWindowTitle(kRestingTitle);

    const TClassifiedReply reply = ClassifyReply(web_res);
    switch (reply.Kind) {
    case TReplyKind::rkAccepted:
        Image2->show();
        // An accepted reply may still hold no readable record. The previous signal, marks and log
        // then stay as they are.
        if (const std::optional<TSignalRecord> record = ReadSignalRecord(web_res)) {
            ShowRecord(*record);
        }
        break;
    case TReplyKind::rkInvalidPassword:
        AskForNewPassword();
        break;
    case TReplyKind::rkServiceError:
        EndOnServiceError(reply.ErrorText);
        break;
    // Nothing changes on the window when no answer came; while Timer1 runs, its next tick tries
    // again.
    case TReplyKind::rkNoAnswer:
        break;
    }
}

std::string TMainForm::tl_x(std::string Password, bool KeepAlive) {
    // The leading :: selects the free function. Without it the name would find this member first,
    // and the call would recurse without end.
    return ::tl_x(std::move(Password), KeepAlive);
}

void TMainForm::SoundAlert() {
    // The alert player is optional; without one, a changed signal stays silent.
    if (services_.Alert) {
        services_.Alert->Play();
    }
}

void TMainForm::Timer1Timer() {
    DoTimer();
}

void TMainForm::Timer2Timer() {
    // Tag holds the number of dots for this tick, and the tick stores the next one. From 3 the
    // text is "Searching..." and 4 is stored; the next tick turns 4 into 0, shows no dots and
    // stores 1. The cycle thus takes four ticks.
    int dots = Text1->property("Tag").toInt();
    if (dots > kMostDots) {
        dots = 0;
    }
    QString text = QStringLiteral("Searching");
    for (int i = 0; i < dots; ++i) {
        text += QLatin1Char('.');
    }
    Text1->setText(text);
    Text1->setProperty("Tag", dots + 1);
}

void TMainForm::CB_PairChange() {
    // Without a chosen entry there is no pair to name.
    if (CB_Pair->currentIndex() < 0) {
        return;
    }
    // Choosing Eur/Jpy gives "Switching to Eur/Jpy ...". The text goes through SetAutoSizeText
    // because Label1 is a label that fits itself to its text.
    SetAutoSizeText(*Label1, QStringLiteral("Switching to ") + CB_Pair->currentText() + QStringLiteral(" ..."));
    Panel1->show();
    Panel1->raise();
    // Waiting work runs here, a refresh or an animation step that is due included.
    QCoreApplication::processEvents();
    // The notice must be on the screen before the pause freezes the thread.
    Panel1->repaint();
    FlushWindowSystem();
    // The thread sleeps through the pause, so timer ticks and clicks wait until it is over.
    services_.Pause(kNoticePause);
    Panel1->hide();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    Terminate();
    event->accept();
}

void TMainForm::ShowRecord(const TSignalRecord& record) {
    // Entry i of the three arrays belongs to the same criterion, so their order must stay in step.
    const std::array<bool, 4> met{record.Criteria1, record.Criteria2, record.Criteria3, record.Criteria4};
    const std::array<QLabel*, 4> ticks{Image_Criteria1_true, Image_Criteria2_true, Image_Criteria3_true,
                                       Image_Criteria4_true};
    const std::array<QLabel*, 4> crosses{Image_Criteria1_false, Image_Criteria2_false, Image_Criteria3_false,
                                         Image_Criteria4_false};
    for (std::size_t i = 0; i < met.size(); ++i) {
        // Both marks are set each time, because they lie on the same spot and the last record may
        // have shown the other one.
        if (met[i]) {
            ticks[i]->show();
            crosses[i]->hide();
        } else {
            ticks[i]->hide();
            crosses[i]->show();
        }
    }

    // The old text is kept before the label is overwritten, so the alert sounds only on a change.
    // The layout starts the label at "NO TRADE": a first record with that signal is silent, and
    // any other one sounds.
    const QString previousSignal = Label_Signal->text();
    Label_Signal->setText(QString::fromStdU16String(record.Signal));
    ShowTradeLog(record);
    if (Label_Signal->text() != previousSignal) {
        SoundAlert();
    }
}

void TMainForm::ShowTradeLog(const TSignalRecord& record) {
    // The view shows the new lines from the top-left corner with nothing selected, as a caret at the start would.
    // It shares the record's lines rather than copying them.
    Memo_trade_log->SetLines(record.TradeLog);
}

void TMainForm::AskForNewPassword() {
    Image2->hide();
    // The timers stop before the box opens; a tick delivered while it waits could otherwise send
    // the rejected password again.
    Timer1->stop();
    Timer2->stop();
    services_.ErrorBox->Show(InvalidPasswordMessage());

    TPasswordOutcome outcome;
    do {
        // Each pass shows a new dialog. mrAbort, the result for an empty or rejected password or
        // no answer, repeats the loop; mrOk and mrCancel end it.
        outcome = services_.AskPassword();
        if (outcome.Result == mrOk) {
            Image2->show();
            DoTimer();
            Timer1->start();
        }
    } while (outcome.Result != mrOk && outcome.Result != mrCancel);

    // A cancel leaves the window idle; a service error met by the dialog (which has said so already) ends the
    // program.
    if (outcome.Result == mrCancel && outcome.MetServiceError) {
        // Hiding a window sends no close event, so closeEvent does not run and the program has to
        // be ended explicitly.
        hide();
        Terminate();
    }
}

void TMainForm::EndOnServiceError(const std::u16string& reply) {
    // The window and its timers are put away first, so only the message remains and no refresh
    // starts behind it. Terminate follows once the user has dismissed the box.
    hide();
    Image2->hide();
    Timer1->stop();
    Timer2->stop();
    services_.ErrorBox->Show(ServiceErrorMessage(reply));
    Terminate();
}

void TMainForm::Terminate() {
    // Without an application service this does nothing, and the caller simply carries on.
    if (services_.Application) {
        services_.Application->Terminate();
    }
}
