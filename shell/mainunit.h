// The signal window: shows the service's current signal and refreshes it every 15 seconds.
#pragma once

#include "shell/shell_services.h"

#include <QWidget>
#include <array>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QTimer;
class TTradeLogView;
struct TSignalRecord;

// The program's main window. It is created hidden; FormCreate runs its first refresh, and the start-up code shows
// it afterwards.
class TMainForm : public QWidget {
    Q_OBJECT

public:
    explicit TMainForm(TShellServices services, QWidget* parent = nullptr);

    // Creation handler: starts the status animation, runs the first refresh, then starts the refresh timer.
    void FormCreate();

    // One refresh: queries the service with the stored password and shows what it answers.
    void DoTimer();

    // The service query; it uses nothing of the window, so the password dialog calls it before any window exists.
    static std::string tl_x(std::string Password, bool KeepAlive);

    // Plays the alert sound once, without waiting.
    void SoundAlert();

    // Refresh timer tick.
    void Timer1Timer();

    // Status animation tick: "Searching" followed by zero to three dots, counted in the Tag of Text1.
    void Timer2Timer();

    // The user chose a pair (the one already shown included): shows the switching notice for two seconds.
    void CB_PairChange();

    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image_Criteria1_false;
    QLabel* Image_Criteria2_false;
    QLabel* Image_Criteria3_false;
    QLabel* Image_Criteria4_false;
    QLabel* Image_Criteria1_true;
    QLabel* Image_Criteria2_true;
    QLabel* Image_Criteria3_true;
    QLabel* Image_Criteria4_true;
    QLabel* Label_Signal;
    QTimer* Timer1;
    QTimer* Timer2;
    QLabel* Text1;
    TTradeLogView* Memo_trade_log;
    QComboBox* CB_Pair;
    QFrame* Panel1;
    QLabel* Label1;

protected:
    // Closing the window ends the program.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowRecord(const TSignalRecord& record);
    void ShowTradeLog(const TSignalRecord& record);
    void AskForNewPassword();
    void EndOnServiceError(const std::u16string& reply);
    void Terminate();

    TShellServices services_;
};
