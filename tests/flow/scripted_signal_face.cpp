// A signal window without a toolkit.
#include "tests/flow/scripted_signal_face.h"

#include "flow/layout_table.h"

#include <algorithm>

namespace {

// The enumerators serve as array indices, so their values must stay within 0 and
// kSignalControlCount - 1.
std::size_t At(TSignalControl control) {
    return static_cast<std::size_t>(control);
}

std::u16string Widen(const char* text) {
    std::u16string wide;
    for (const char* c = text; *c; ++c) {
        // The step through unsigned char keeps bytes above 0x7F from being sign-extended where
        // char is signed: 0xE9 becomes U+00E9, not U+FFE9. Each byte becomes one character; UTF-8
        // sequences are not decoded.
        wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
    }
    return wide;
}

std::vector<std::u16string> Lines(const std::u16string& text) {
    // Starts with one line, so an empty text gives one empty line, and "a\n" gives "a" and an
    // empty line.
    std::vector<std::u16string> lines(1);
    for (const char16_t c : text) {
        if (c == u'\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

} // namespace

std::size_t Position(const TScriptedSignalFace& face, const std::string& call) {
    // Finds the first occurrence, so a test about a later one clears Calls beforehand. In a check
    // that A comes before B, a missing A fails but a missing B passes; such tests make sure of B
    // separately.
    return static_cast<std::size_t>(std::find(face.Calls.begin(), face.Calls.end(), call) - face.Calls.begin());
}

std::string Narrow(const std::u16string& text) {
    std::string narrow;
    for (const char16_t c : text) {
        // Works on UTF-16 units, so a character outside the basic plane becomes two question
        // marks.
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return narrow;
}

TScriptedSignalFace::TScriptedSignalFace() {
    for (int i = 0; i < kSignalControlCount; ++i) {
        const auto control = static_cast<TSignalControl>(i);
        // A control without a row in the layout stays hidden and empty.
        if (const TControlLayout* row = FindControl(SignalWindowLayout(), ControlName(control))) {
            shown_[At(control)] = row->Shown;
            texts_[At(control)] = Widen(row->Content);
        }
    }
    texts_[At(TSignalControl::Window)] = kSignalWindowCaption;
    // The layout keeps the pair list as the text of CB_Pair, one pair per line, so it must be
    // split before that text is cleared. The :: is needed because the member Lines hides the free
    // function.
    pairs_ = ::Lines(texts_[At(TSignalControl::CB_Pair)]);
    texts_[At(TSignalControl::CB_Pair)].clear();
}

void TScriptedSignalFace::ShowControl(TSignalControl control, bool shown) {
    shown_[At(control)] = shown;
    Calls.push_back(std::string(shown ? "show " : "hide ") + ControlName(control));
}

void TScriptedSignalFace::SetText(TSignalControl control, const std::u16string& text) {
    texts_[At(control)] = text;
    Calls.push_back(std::string("text ") + ControlName(control) + " " + Narrow(text));
}

std::u16string TScriptedSignalFace::Text(TSignalControl control) const {
    return texts_[At(control)];
}

std::optional<std::u16string> TScriptedSignalFace::SelectedText(TSignalControl control) const {
    // Gives no text for a control other than CB_Pair, for -1 and for an index past the list.
    // Without a call to Select the first pair is selected.
    if (control != TSignalControl::CB_Pair || selected_ < 0 || selected_ >= static_cast<int>(pairs_.size())) {
        return std::nullopt;
    }
    return pairs_[static_cast<std::size_t>(selected_)];
}

void TScriptedSignalFace::SetLines(TSignalControl control, const TTextLines& lines) {
    // There is one store of lines, whichever control is named; the control appears in the recorded
    // call alone.
    lines_.assign(lines.begin(), lines.end());
    Calls.push_back(std::string("lines ") + ControlName(control) + " " + std::to_string(lines.size()));
}

void TScriptedSignalFace::StartTimer(TSignalTimer timer, std::chrono::milliseconds interval) {
    // Starting a running timer is recorded again and replaces its interval, which lets tests see a
    // restart.
    timers_[static_cast<std::size_t>(timer)] = true;
    intervals_[static_cast<std::size_t>(timer)] = interval;
    Calls.push_back(std::string(TimerName(timer)) + " on");
}

void TScriptedSignalFace::StopTimer(TSignalTimer timer) {
    timers_[static_cast<std::size_t>(timer)] = false;
    Calls.push_back(std::string(TimerName(timer)) + " off");
}

TPasswordOutcome TScriptedSignalFace::AskPassword() {
    // Recorded before the hook and the scripted answer, so whatever they cause comes later in the
    // log.
    Calls.emplace_back("password");
    if (WhileAsking) {
        WhileAsking();
    }
    return Dialogs.Ask();
}

void TScriptedSignalFace::ShowErrorBox(const std::u16string& text) {
    ErrorBoxes.push_back(text);
    Calls.push_back("error " + Narrow(text));
    if (WhileErrorShown) {
        WhileErrorShown();
    }
}

void TScriptedSignalFace::PlayAlert() {
    ++Alerts;
    Calls.emplace_back("alert");
}

void TScriptedSignalFace::ProcessMessages() {
    Calls.emplace_back("process");
    if (WhileProcessing) {
        WhileProcessing();
    }
}

void TScriptedSignalFace::FlushScreen() {
    Calls.emplace_back("flush");
}

void TScriptedSignalFace::Pause(std::chrono::milliseconds duration) {
    Calls.push_back("pause " + std::to_string(duration.count()));
    if (WhilePaused) {
        WhilePaused();
    }
}

void TScriptedSignalFace::Terminate() {
    Terminated = true;
    Calls.emplace_back("terminate");
}

bool TScriptedSignalFace::Shown(TSignalControl control) const {
    return shown_[At(control)];
}

bool TScriptedSignalFace::Running(TSignalTimer timer) const {
    return timers_[static_cast<std::size_t>(timer)];
}

void TScriptedSignalFace::AskForAttention(const TSignalNotice& notice) {
    Notices.push_back(notice);
    Calls.push_back("attention " + Narrow(notice.Title));
}

void TScriptedSignalFace::SetCommandChecked(TSignalCommand command, bool checked) {
    // Other commands leave their entry in the log but no state here.
    if (command == TSignalCommand::MuteAlert) {
        MuteChecked = checked;
    }
    Calls.push_back(std::string("checked ") + (command == TSignalCommand::MuteAlert ? "MuteAlert " : "other ") +
                    (checked ? "1" : "0"));
}

bool TScriptedSignalFace::OpenWithDesktop(const TFilePath& path) {
    // Records the attempt before answering, so a refused file is listed too.
    Opened.push_back(path);
    Calls.push_back("open " + std::string(path.begin(), path.end()));
    return DesktopOpens;
}
