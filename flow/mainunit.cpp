// The signal window's flow: its refresh cycle, alert, status animation and pair notice.
#include "flow/mainunit.h"

#include "flow/globals.h"
#include "flow/layout_table.h"
#include "flow/messages.h"
#include "flow/signal_face.h"
#include "flow/signal_notice.h"
#include "service/log_file.h"
#include "service/log_sink.h"
#include "service/reply.h"
#include "service/service_query.h"
#include "service/signal_history.h"
#include "varnolite_identity.h"

#include <array>
#include <optional>

namespace {

constexpr std::u16string_view kUpdatingCaption = u"" VARNOLITE_DISPLAY_NAME " - updating ...";
constexpr std::chrono::milliseconds kNoticePause{2000};
// The status line's dot counter runs 0 to 3; anything above starts it again.
constexpr int kMostDots = 3;
// A timer the layout gives no interval ticks once a second.
constexpr std::chrono::milliseconds kDefaultTimerInterval{1000};

int LaidOutTag(TSignalControl control) {
    const TControlLayout* row = FindControl(SignalWindowLayout(), ControlName(control));
    return row != nullptr ? row->Tag : 0;
}

std::chrono::milliseconds LaidOutInterval(TSignalTimer timer) {
    for (const TTimerLayout& layout : SignalWindowTimers()) {
        if (layout.Timer == timer) {
            return std::chrono::milliseconds(layout.IntervalMs);
        }
    }
    return kDefaultTimerInterval;
}

} // namespace

TMainForm::TMainForm(TSignalFace& face, TServiceQuery query, TSignalHistory& history)
    : face_(face), query_(std::move(query)), history_(history), text1Tag_(LaidOutTag(TSignalControl::Text1)) {}

void TMainForm::FormCreate() {
    StartTimer(TSignalTimer::Timer2);
    DoTimer();
    StartTimer(TSignalTimer::Timer1);
}

void TMainForm::DoTimer() {
    face_.SetText(TSignalControl::Window, std::u16string(kUpdatingCaption));
    // The query blocks the thread; the title bar must already show the new caption by then.
    face_.FlushScreen();
    const std::string web_res = QueryWithPassword(query_, MT4PASS);
    face_.SetText(TSignalControl::Window, kSignalWindowCaption);

    const TClassifiedReply reply = ClassifyReply(web_res);
    switch (reply.Kind) {
    case TReplyKind::rkAccepted:
        face_.ShowControl(TSignalControl::Image2, true);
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
    case TReplyKind::rkNoAnswer:
        break;
    }
}

std::string TMainForm::tl_x(std::string Password, bool KeepAlive) {
    return ::tl_x(std::move(Password), KeepAlive);
}

void TMainForm::SoundAlert() {
    face_.PlayAlert();
}

void TMainForm::Timer1Timer() {
    DoTimer();
    // The period counts from the end of this refresh, not from its start: a query may take as long as the period
    // itself, and the window must handle its input and a close request before the next query blocks the thread again.
    // A refresh that stopped the timer (a rejected password, a service error) leaves it stopped.
    if (refreshTimerRunning_) {
        StartTimer(TSignalTimer::Timer1);
    }
}

void TMainForm::Timer2Timer() {
    int dots = text1Tag_;
    if (dots > kMostDots) {
        dots = 0;
    }
    std::u16string text = u"Searching";
    for (int i = 0; i < dots; ++i) {
        text += u'.';
    }
    face_.SetText(TSignalControl::Text1, text);
    text1Tag_ = dots + 1;
}

void TMainForm::CB_PairChange() {
    // Without a chosen entry there is no pair to name.
    const std::optional<std::u16string> pair = face_.SelectedText(TSignalControl::CB_Pair);
    if (!pair) {
        return;
    }
    face_.SetText(TSignalControl::Label1, u"Switching to " + *pair + u" ...");
    face_.ShowControl(TSignalControl::Panel1, true);
    // Waiting work runs here, a refresh or an animation step that is due included.
    face_.ProcessMessages();
    // The notice must be on the screen before the pause freezes the thread.
    face_.FlushScreen();
    face_.Pause(kNoticePause);
    face_.ShowControl(TSignalControl::Panel1, false);
}

void TMainForm::ShowRecord(const TSignalRecord& record) {
    const std::array<bool, 4> met{record.Criteria1, record.Criteria2, record.Criteria3, record.Criteria4};
    constexpr std::array kTicks{TSignalControl::Image_Criteria1_true, TSignalControl::Image_Criteria2_true,
                                TSignalControl::Image_Criteria3_true, TSignalControl::Image_Criteria4_true};
    constexpr std::array kCrosses{TSignalControl::Image_Criteria1_false, TSignalControl::Image_Criteria2_false,
                                  TSignalControl::Image_Criteria3_false, TSignalControl::Image_Criteria4_false};
    for (std::size_t i = 0; i < met.size(); ++i) {
        face_.ShowControl(kTicks[i], met[i]);
        face_.ShowControl(kCrosses[i], !met[i]);
    }

    const std::u16string previousSignal = face_.Text(TSignalControl::Label_Signal);
    face_.SetText(TSignalControl::Label_Signal, record.Signal);
    face_.SetLines(TSignalControl::Memo_trade_log, record.TradeLog);

    TShownSignal shown;
    shown.Pair = face_.SelectedText(TSignalControl::CB_Pair).value_or(std::u16string());
    shown.Criteria = met;
    shown.Signal = face_.Text(TSignalControl::Label_Signal);
    shown.Changed = shown.Signal != previousSignal;
    if (shown.Changed) {
        AnnounceChange(shown);
    }
    history_.Append(shown);
}

// The alert sounds unless muted; a user who works in another window is asked to look, muted or not.
void TMainForm::AnnounceChange(const TShownSignal& shown) {
    if (!muted_) {
        SoundAlert();
    }
    if (face_.Standing() == TWindowStanding::Behind) {
        face_.AskForAttention(SignalNotice(shown));
    }
}

void TMainForm::CommandChosen(TSignalCommand command) {
    switch (command) {
    case TSignalCommand::OpenSignalHistory:
        OpenSignalHistory();
        break;
    case TSignalCommand::MuteAlert:
        muted_ = !muted_;
        face_.SetCommandChecked(TSignalCommand::MuteAlert, muted_);
        break;
    }
}

void TMainForm::OpenSignalHistory() {
    const std::optional<TFilePath> file = history_.OpenableFile();
    if (!file) {
        WriteLogLine(kShellLogCategory, "the signal history could not be made");
        return;
    }
    if (!face_.OpenWithDesktop(*file)) {
        WriteLogLine(kShellLogCategory, "no program of the desktop opened the signal history");
    }
}

void TMainForm::AskForNewPassword() {
    face_.ShowControl(TSignalControl::Image2, false);
    StopTimers();
    face_.ShowErrorBox(InvalidPasswordMessage());

    TPasswordOutcome outcome;
    do {
        outcome = face_.AskPassword();
        if (outcome.Result == mrOk) {
            face_.ShowControl(TSignalControl::Image2, true);
            DoTimer();
            StartTimer(TSignalTimer::Timer1);
        }
    } while (outcome.Result != mrOk && outcome.Result != mrCancel);

    // A cancel leaves the window idle; a service error met by the dialog (which has said so already) ends the
    // program.
    if (outcome.Result == mrCancel && outcome.MetServiceError) {
        face_.ShowControl(TSignalControl::Window, false);
        Terminate();
    }
}

void TMainForm::EndOnServiceError(const std::u16string& reply) {
    face_.ShowControl(TSignalControl::Window, false);
    face_.ShowControl(TSignalControl::Image2, false);
    StopTimers();
    face_.ShowErrorBox(ServiceErrorMessage(reply));
    Terminate();
}

void TMainForm::StartTimer(TSignalTimer timer) {
    face_.StartTimer(timer, LaidOutInterval(timer));
    if (timer == TSignalTimer::Timer1) {
        refreshTimerRunning_ = true;
    }
}

// Both timers stop before any box or dialog is shown: their ticks would otherwise run in its modal loop.
void TMainForm::StopTimers() {
    face_.StopTimer(TSignalTimer::Timer1);
    face_.StopTimer(TSignalTimer::Timer2);
    refreshTimerRunning_ = false;
}

void TMainForm::Terminate() {
    terminated_ = true;
    face_.Terminate();
}
