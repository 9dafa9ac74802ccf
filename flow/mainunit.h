// The signal window's flow: its refresh cycle, alert, status animation and pair notice.
#pragma once

#include "flow/password_query.h"
#include "flow/signal_controls.h"

#include <string>

class TSignalFace;
struct TSignalRecord;

// The signal window, whatever toolkit draws it. Its face calls the handlers (FormCreate once it has built the window,
// Timer1Timer and Timer2Timer at each tick, CB_PairChange when the user chooses a pair); everything the handlers do
// to the window goes through the face.
class TMainForm {
public:
    // `face` must outlive the window's flow; `query` asks the service.
    TMainForm(TSignalFace& face, TServiceQuery query);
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

    // Whether a refresh has ended the program; the main loop must then not run.
    bool Terminated() const { return terminated_; }

    // The status line's dot counter (the Tag of Text1): the dots the next animation step writes.
    int Text1Tag() const { return text1Tag_; }

private:
    void ShowRecord(const TSignalRecord& record);
    void AskForNewPassword();
    void EndOnServiceError(const std::u16string& reply);
    void StartTimer(TSignalTimer timer);
    void StopTimers();
    void Terminate();

    TSignalFace& face_;
    TServiceQuery query_;
    int text1Tag_;
    bool terminated_ = false;
    bool refreshTimerRunning_ = false;
};
