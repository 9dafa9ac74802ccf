// A signal window without a toolkit: it keeps the state the flow gives it, records every call in order and answers
// the password dialog from a script.
#pragma once

#include "flow/signal_face.h"
#include "tests/util/scripted_prompt.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Holds what each driven control shows, starting from the signal window's layout (the window itself hidden, with its
// caption), and writes one line per call into Calls: "show Image2", "hide MainForm", "text Label1 Switching to ...",
// "lines Memo_trade_log 3", "Timer1 on", "password", "error <text>", "alert", "process", "flush",
// "pause 2000", "terminate", "attention <title>", "checked MuteAlert 1", "open <path>".
class TScriptedSignalFace : public TSignalFace {
public:
    TScriptedSignalFace();

    void ShowControl(TSignalControl control, bool shown) override;
    void SetText(TSignalControl control, const std::u16string& text) override;
    std::u16string Text(TSignalControl control) const override;
    std::optional<std::u16string> SelectedText(TSignalControl control) const override;
    void SetLines(TSignalControl control, const TTextLines& lines) override;
    void StartTimer(TSignalTimer timer, std::chrono::milliseconds interval) override;
    void StopTimer(TSignalTimer timer) override;
    TPasswordOutcome AskPassword() override;
    void ShowErrorBox(const std::u16string& text) override;
    void PlayAlert() override;
    void ProcessMessages() override;
    void FlushScreen() override;
    void Pause(std::chrono::milliseconds duration) override;
    void Terminate() override;
    TWindowStanding Standing() const override { return WindowStanding; }
    void AskForAttention(const TSignalNotice& notice) override;
    void SetCommandChecked(TSignalCommand command, bool checked) override;
    bool OpenWithDesktop(const TFilePath& path) override;

    // Whether a control (or, for Window, the window itself) is shown.
    bool Shown(TSignalControl control) const;
    // Whether a timer runs.
    bool Running(TSignalTimer timer) const;
    // The interval a timer was last started with.
    std::chrono::milliseconds Interval(TSignalTimer timer) const { return intervals_[static_cast<std::size_t>(timer)]; }
    // The lines of the trade log.
    const std::vector<std::u16string>& Lines() const { return lines_; }
    // Selects entry `index` of the pair list, or none with -1.
    void Select(int index) { selected_ = index; }

    // The password dialogs the window brings up.
    TScriptedPrompt Dialogs;
    // Hooks that run inside the error box, the password dialog, the message handling and the pause.
    std::function<void()> WhileErrorShown;
    std::function<void()> WhileAsking;
    std::function<void()> WhileProcessing;
    std::function<void()> WhilePaused;

    std::vector<std::string> Calls;
    std::vector<std::u16string> ErrorBoxes;
    int Alerts = 0;
    // Where the window stands for the user; what OpenWithDesktop answers.
    TWindowStanding WindowStanding = TWindowStanding::InFront;
    bool DesktopOpens = true;
    std::vector<TSignalNotice> Notices;
    bool MuteChecked = false;
    std::vector<TFilePath> Opened;
    bool Terminated = false;

private:
    std::array<bool, kSignalControlCount> shown_{};
    std::array<std::u16string, kSignalControlCount> texts_{};
    std::array<bool, 2> timers_{};
    std::array<std::chrono::milliseconds, 2> intervals_{};
    std::vector<std::u16string> lines_;
    std::vector<std::u16string> pairs_;
    int selected_ = 0;
};

// The position of `call` among the face's calls; the number of calls when it is not there.
std::size_t Position(const TScriptedSignalFace& face, const std::string& call);

// The text with every character above 0x7F written as "?": enough to print and compare the window's texts.
std::string Narrow(const std::u16string& text);
