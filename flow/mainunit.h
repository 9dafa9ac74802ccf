// The signal window's flow: its refresh cycle, alert, status animation and pair notice.
#pragma once

#include "flow/password_query.h"
#include "flow/signal_commands.h"
#include "flow/signal_controls.h"

#include <string>

class TSignalFace;
class TSignalHistory;
struct TShownSignal;
struct TSignalRecord;

// The signal window, whatever toolkit draws it. Its face calls the handlers (FormCreate once it has built the window,
// Timer1Timer and Timer2Timer at each tick, CB_PairChange when the user chooses a pair, CommandChosen for an entry of
// its menu); everything the handlers do to the window goes through the face.
class TMainForm {
public:
    // `face` and `history` must outlive the window's flow; `query` asks the service; `history` keeps every signal the
    // window shows.
    TMainForm(TSignalFace& face, TServiceQuery query, TSignalHistory& history);
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // Creation handler: starts the status animation, runs the first refresh, then starts the refresh timer.
    void FormCreate();

    // One refresh: queries the service with the stored password and shows what it answers.
    void DoTimer();

    // The service query; it uses nothing of the window, so the password dialog calls it before any window exists.
    static std::string tl_x(std::string Password, bool KeepAlive);

    // Plays the alert sound once, without waiting.
    void SoundAlert();

    // Refresh timer tick: one refresh, after which the next tick falls due one whole period later.
    void Timer1Timer();

    // Status animation tick: "Searching" followed by zero to three dots, counted in the Tag of Text1.
    void Timer2Timer();

    // The user chose a pair (the one already shown included): shows the switching notice for two seconds.
    void CB_PairChange();

    // The user chose an entry of the window's menu.
    void CommandChosen(TSignalCommand command);

    // Whether the alert is muted: then a change of the signal sounds nothing until the user unmutes it. Every start
    // sounds again.
    bool Muted() const { return muted_; }

    // Whether a refresh has ended the program; the main loop must then not run.
    bool Terminated() const { return terminated_; }

    // The status line's dot counter (the Tag of Text1): the dots the next animation step writes.
    int Text1Tag() const { return text1Tag_; }

private:
    void ShowRecord(const TSignalRecord& record);
    void AnnounceChange(const TShownSignal& shown);
    void OpenSignalHistory();
    void AskForNewPassword();
    void EndOnServiceError(const std::u16string& reply);
    void StartTimer(TSignalTimer timer);
    void StopTimers();
    void Terminate();

    TSignalFace& face_;
    TServiceQuery query_;
    TSignalHistory& history_;
    int text1Tag_;
    bool terminated_ = false;
    bool refreshTimerRunning_ = false;
    bool muted_ = false;
};
