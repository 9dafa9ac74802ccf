// The signal window in Qt widgets: the Qt face of the signal window's flow.
#pragma once

#include "flow/mainunit.h"
#include "flow/signal_face.h"
#include "qt/services.h"
#include "service/signal_history.h"

#include <QRegion>
#include <QWidget>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QTimer;
class TPictureView;
class TSignalWindowMenu;
class TTradeLogView;

// The program's main window. It is created hidden and builds its controls from the signal window's layout; its
// timers and the pair selector call the flow's handlers, and closing it ends the program. The start-up code runs
// the flow's FormCreate and shows it afterwards.
class TQtSignalWindow : public QWidget, public TSignalFace {
    Q_OBJECT

public:
    explicit TQtSignalWindow(TQtServices services, QWidget* parent = nullptr);

    // The window's flow, whose handlers this window calls.
    TMainForm& Form() { return form_; }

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
    TWindowStanding Standing() const override;
    void AskForAttention(const TSignalNotice& notice) override;
    void SetCommandChecked(TSignalCommand command, bool checked) override;
    bool OpenWithDesktop(const TFilePath& path) override;

    TPictureView* Image1;
    TPictureView* Image2;
    TPictureView* Image_Criteria1_false;
    TPictureView* Image_Criteria2_false;
    TPictureView* Image_Criteria3_false;
    TPictureView* Image_Criteria4_false;
    TPictureView* Image_Criteria1_true;
    TPictureView* Image_Criteria2_true;
    TPictureView* Image_Criteria3_true;
    TPictureView* Image_Criteria4_true;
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
    // A right click or the keyboard's menu key anywhere on the window opens its menu.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Widget(TSignalControl control) const;
    QTimer* TimerOf(TSignalTimer timer) const;
    void PopUpMenuAtFocus();

    TQtServices services_;
    std::array<QWidget*, kSignalControlCount> controls_{};
    // Where controls were shown since the screen was last flushed, in window coordinates.
    QRegion unpainted_;
    TNoSignalHistory noHistory_;
    TMainForm form_;
    TSignalWindowMenu* menu_;
};
