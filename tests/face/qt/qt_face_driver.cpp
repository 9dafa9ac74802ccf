// The Qt face under the face contract.
#include "tests/face/qt/qt_face_driver.h"

#include "flow/mainunit.h"
#include "qt/application_loop.h"
#include "qt/message_error_box.h"
#include "qt/password_dialog.h"
#include "qt/password_dialog_face.h"
#include "qt/services.h"
#include "qt/signal_window.h"
#include "qt/startup_face.h"
#include "qt/trade_log_view.h"
#include "tests/face/contract/trade_log_driver.h"
#include "tests/qt/fakes.h"
#include "tests/qt/modal_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>

namespace {

// How long the main loop may run before the driver ends it as a failure.
constexpr int kMainLoopLimitMs = 10000;

// Rows run from the top down and each from left to right, so the pixel at (x, y) lands at index y
// * width + x: in a picture 10 wide, (3, 2) is entry 23. A null picture gives an empty result with
// no size.
TPixels ToPixels(const QImage& picture) {
    if (picture.isNull()) {
        return {};
    }
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    TPixels pixels{image.width(), image.height(), {}};
    pixels.Rgb.reserve(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // QImage::pixel answers 0xAARRGGBB with the alpha at 0xFF in this format. The mask
            // takes the alpha off, so opaque red, 0xFFFF0000, is stored as 0xFF0000.
            pixels.Rgb.push_back(image.pixel(x, y) & 0xFFFFFFu);
        }
    }
    return pixels;
}

// The user's gesture, with real key events into the dialog's focused field and the close request a window system
// sends when its close box is clicked.
void Perform(const TDialogStep& step, TQtPasswordDialog& dialog) {
    const QString typed = QString::fromStdU16String(step.Typed);
    switch (step.Gesture) {
    case TDialogGesture::TypeAndEnter:
        TypeAndPressEnter(dialog, typed);
        return;
    case TDialogGesture::Escape:
        TypeText(dialog.Password, typed);
        QTest::keyClick(dialog.Password, Qt::Key_Escape);
        return;
    case TDialogGesture::CloseBox: {
        TypeText(dialog.Password, typed);
        QCloseEvent request;
        // The request goes to the platform window, not the widget, so it takes Qt's own way from a
        // window system's close to the dialog. The dialog must have been shown by then:
        // windowHandle is null until the native window exists.
        QCoreApplication::sendEvent(dialog.windowHandle(), &request);
        return;
    }
    }
}

// Both interfaces sit on one object, which is what lets TradeLogDriverOf reach the trade-log part
// by a dynamic_cast from TFaceDriver. The services hold pointers into this object, so it must stay
// where it was built.
class TQtFaceDriver final : public TFaceDriver, public TTradeLogDriver {
public:
    explicit TQtFaceDriver(TServiceQuery query) : services_(Services(std::move(query))), startup_(services_) {}

    TPasswordDialogFace& PasswordDialog() override { return dialogFace_; }
    TSignalFace& SignalWindow() override { return Window(); }
    TMainForm& Form() override { return Window().Form(); }

    void ShowSignalWindow() override {
        TQtSignalWindow& window = Window();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The first paint reaches the platform's pixels.
        QCoreApplication::processEvents();
    }

    void RunMainLoop() override {
        // The window is made here first because Window() connects the tick recorders only when it
        // creates the window itself.
        Window();
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [] {
            ADD_FAILURE() << "the main loop still ran after " << kMainLoopLimitMs << " ms; ending it";
            CloseModalWindows();
            QCoreApplication::exit(1);
        });
        // The timer is a local, so returning from the loop in time destroys it and it cannot fire
        // into a later case.
        watchdog.start(kMainLoopLimitMs);
        startup_.RunSignalWindow();
    }

    void OnNextPasswordDialog(TDialogStep step) override {
        // The condition is copied out before the step is moved into the lambda. The order in which
        // arguments are evaluated is not fixed, so step.When in the call itself could be read from
        // a step already moved away.
        const TCondition when = step.When;
        dialogs_.Then([step = std::move(step)](TQtPasswordDialog& dialog) { Perform(step, dialog); }, when);
    }

    void OnNextErrorBox(TBoxStep step) override {
        boxes_.Then(
            [seen = step.Seen](QMessageBox& box) {
                // The text is handed over before the click, while the box is still open. A step
                // without a Seen callback just dismisses the box.
                if (seen) {
                    seen(box.text().toStdU16String());
                }
                QTest::mouseClick(box.buttons().front(), Qt::LeftButton);
            },
            step.When);
    }

    int StepsDone() const override { return dialogs_.Done() + boxes_.Done(); }

    bool PasswordDialogShown() const override {
        const QWidgetList windows = QApplication::topLevelWidgets();
        // topLevelWidgets lists hidden windows too, so a dialog that exists but is not on show
        // must not count.
        return std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
            return qobject_cast<TQtPasswordDialog*>(window) != nullptr && window->isVisible();
        });
    }

    // The leading :: picks the free function; the bare name would find this method and recurse
    // without end.
    bool WaitFor(const TCondition& condition) override { return ::WaitFor(condition); }

    void ProcessEventsFor(std::chrono::milliseconds duration) override {
        QTest::qWait(static_cast<int>(duration.count()));
    }

    std::vector<TTickTime> Ticks(TSignalTimer timer) const override { return ticks_[Index(timer)]; }

    // The offscreen platform draws no title bar: the caption on the screen is the title the window handed to its
    // platform window.
    std::u16string CaptionOnScreen() override {
        // A widget has no platform window until it is created natively, and the caption is then
        // empty.
        const QWindow* handle = Window().windowHandle();
        return handle != nullptr ? handle->title().toStdU16String() : std::u16string();
    }

    // The offscreen platform's screen hands out the pixels it keeps for the window, painted and flushed, without
    // painting anything afresh.
    TPixels ScreenPixels(const TRect& area) override {
        TQtSignalWindow& window = Window();
        return ToPixels(
            window.screen()->grabWindow(window.winId(), area.Left, area.Top, area.Width, area.Height).toImage());
    }

    TPixels ScreenPixelsDuringPause(const TRect& area, std::chrono::milliseconds duration) override {
        TPixels seen;
        // The hook is called by the Pause service built in Services, just before the thread
        // sleeps. If the pause never reaches that service, the result stays empty.
        duringPause_ = [&] { seen = ScreenPixels(area); };
        Window().Pause(duration);
        // The hook refers to locals of this call, so it must be gone before they are.
        duringPause_ = nullptr;
        return seen;
    }

    void PressTradeLogKey(TTradeLogKey key, bool shift, bool control) override {
        // The table is indexed by the enum's value, so its order must follow TTradeLogKey: value 0
        // presses Left, value 4 PageUp, value 9 the C key.
        constexpr Qt::Key kKeys[] = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_Up,  Qt::Key_Down, Qt::Key_PageUp,
                                     Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End, Qt::Key_A,    Qt::Key_C};
        // The modifiers come from the arguments alone: the A and C entries do not add Ctrl, so a
        // caller copying has to pass control as true.
        Qt::KeyboardModifiers held = Qt::NoModifier;
        held.setFlag(Qt::ShiftModifier, shift);
        held.setFlag(Qt::ControlModifier, control);
        QTest::keyClick(TradeLog(), kKeys[static_cast<int>(key)], held);
    }

    void DragInTradeLog(TTradeLogPoint from, std::initializer_list<TTradeLogPoint> to) override {
        // A scroll area gets its mouse events on its viewport, and the points are counted from the
        // viewport's corner.
        QWidget* viewport = TradeLog()->viewport();
        const auto send = [viewport](QEvent::Type type, TTradeLogPoint at, Qt::MouseButton button,
                                     Qt::MouseButtons held) {
            const QPoint point(at.X, at.Y);
            QMouseEvent event(type, point, viewport->mapToGlobal(point), button, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // The release goes where the mouse last was. From (5, 5) with moves to (20, 5) and (40,
        // 30), it comes at (40, 30); with no moves, at (5, 5), which makes a plain click.
        TTradeLogPoint last = from;
        for (const TTradeLogPoint point : to) {
            // A move names no button as its cause and carries the left one as held; the release
            // below is the reverse, with the left button as cause and none held any more.
            send(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
            last = point;
        }
        send(QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton);
    }

    int TradeLogLineHeight() override { return TradeLog()->fontMetrics().height(); }

    TTradeLogPoint TradeLogInnerSize() override {
        const QWidget* viewport = TradeLog()->viewport();
        return {viewport->width(), viewport->height()};
    }

    std::u16string TradeLogSelection() override { return TradeLog()->SelectedText().toStdU16String(); }

    TTradeLogPoint TradeLogScroll() override {
        // The two values have different units under the contract, pixels across and lines down, so
        // the view's vertical bar has to count in lines.
        return {TradeLog()->horizontalScrollBar()->value(), TradeLog()->verticalScrollBar()->value()};
    }

    std::u16string ClipboardText() override { return QGuiApplication::clipboard()->text().toStdU16String(); }

    void SetClipboardText(const std::u16string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
    }

private:
    // Gives the slot in ticks_, shared by the recorder and Ticks so that both agree.
    static std::size_t Index(TSignalTimer timer) { return timer == TSignalTimer::Timer1 ? 0 : 1; }

    // The program's services around the real windows: the real error box, password dialog and main loop; the pause
    // blocks the thread as the program's does, after the driver has looked at the screen when asked to.
    TQtServices Services(TServiceQuery query) {
        // This runs while the constructor is still initialising members, so it may take addresses
        // only of members declared before services_.
        TQtServices services;
        services.Query = query;
        services.ErrorBox = &errorBox_;
        services.AskPassword = PasswordDialogPrompt(query, errorBox_);
        services.Alert = &alert_;
        services.Pause = [this](std::chrono::milliseconds pause) {
            // The hook is looked up at each pause, not when the services are built, so it can be
            // set and cleared between pauses.
            if (duringPause_) {
                duringPause_();
            }
            // No events are handled during the sleep, so the window's timers record no ticks until
            // it is over.
            QThread::msleep(static_cast<unsigned long>(pause.count()));
        };
        services.Application = &application_;
        return services;
    }

    TTradeLogView* TradeLog() { return Window().Memo_trade_log; }

    // The signal window, made as the start-up loop makes it, with its timers' ticks recorded.
    TQtSignalWindow& Window() {
        // The recorders are connected once, together with the window's creation; connecting on
        // each call would record a tick several times.
        if (startup_.Window() == nullptr) {
            startup_.CreateSignalWindow();
            TQtSignalWindow* window = startup_.Window();
            for (TSignalTimer timer : {TSignalTimer::Timer1, TSignalTimer::Timer2}) {
                QTimer* source = timer == TSignalTimer::Timer1 ? window->Timer1 : window->Timer2;
                // The timer kind is captured by value because the loop variable changes, and the
                // window as context ends the connection with it.
                QObject::connect(source, &QTimer::timeout, window,
                                 [this, timer] { ticks_[Index(timer)].push_back(std::chrono::steady_clock::now()); });
            }
        }
        return *startup_.Window();
    }

    // The order of these members matters: the error box, alert player and application loop come
    // before services_, which points to them, and services_ before startup_, which is built from
    // it. Destruction runs the other way round.
    TMessageErrorBox errorBox_;
    TCountingAlertPlayer alert_;
    TApplicationLoop application_;
    std::function<void()> duringPause_;
    TQtServices services_;
    TQtStartupFace startup_;
    TQtPasswordDialogFace dialogFace_{errorBox_};
    TModalScript<TQtPasswordDialog> dialogs_;
    TModalScript<QMessageBox> boxes_;
    std::array<std::vector<TTickTime>, 2> ticks_;
};

} // namespace

std::unique_ptr<TFaceDriver> MakeQtFaceDriver(TServiceQuery query) {
    return std::make_unique<TQtFaceDriver>(std::move(query));
}
