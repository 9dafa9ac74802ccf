// The program as the desktop knows it: the window class its desktop entry names and the program icon on every
// window, and what a screen reader finds in the signal window through AT-SPI (Linux) or MSAA (Windows, under Wine).
#include "tests/e2e/accessibility_bus.h"
#include "tests/e2e/e2e_scenario.h"
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/wine_accessible_reader.h"

#include <QFile>
#include <QRegularExpression>
#include <memory>

namespace {

class DesktopIdentityTest : public TE2eScenario {
protected:
    // Makes ready what reads the program's accessible tree: the Linux program offers it on the session's
    // accessibility bus, the Windows program answers the system's accessibility interface, read by a Windows reader
    // program in the same Wine session. Call before the program starts.
    testing::AssertionResult StartScreenReader() {
        if (UnderWine()) {
            wineReader_ = std::make_unique<TWineAccessibleReader>(x_->Environment());
            return testing::AssertionSuccess();
        }
        bus_ = std::make_unique<TAccessibilityBus>(artifacts_, x_->Environment());
        if (!bus_->Start()) {
            return testing::AssertionFailure() << bus_->Error().toStdString();
        }
        return testing::AssertionSuccess();
    }

    // What the program needs to offer its tree to the reader.
    QProcessEnvironment ReaderEnvironment() const {
        return UnderWine() ? QProcessEnvironment() : bus_->ClientEnvironment();
    }

    bool ReadTree(QList<TAccessibleNode>& tree) {
        return UnderWine() ? wineReader_->ReadTree("varnolite", tree) : bus_->ReadTree("varnolite", tree);
    }

    std::string ReaderError() const { return (UnderWine() ? wineReader_->Error() : bus_->Error()).toStdString(); }

private:
    static bool UnderWine() { return TProgramUnderTest::Current().UnderWine(); }

    std::unique_ptr<TAccessibilityBus> bus_;
    std::unique_ptr<TWineAccessibleReader> wineReader_;
};

// The icon sizes of the program icon, largest last, as Qt hands them to the window system.
const QList<QSize> kProgramIconSizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};

// The StartupWMClass of the desktop entry the build writes.
QString StartupWmClass() {
    QFile entry(DESKTOP_ENTRY);
    if (!entry.open(QIODevice::ReadOnly)) {
        return {};
    }
    const auto match = QRegularExpression(R"(^StartupWMClass=(.*)$)", QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(entry.readAll()));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

} // namespace

TEST_F(DesktopIdentityTest, every_window_has_the_desktop_entry_s_class_and_the_program_icon) {
    if (TProgramUnderTest::Current().UnderWine()) {
        GTEST_SKIP() << "the desktop entry and its window class belong to the Linux program";
    }
    const QString entryClass = StartupWmClass();
    ASSERT_FALSE(entryClass.isEmpty()) << "no StartupWMClass in " << DESKTOP_ENTRY;
    ASSERT_TRUE(StartService(RepliesOptions({kLoginReply, SignalReply("1", "1", "1", "1", "1", "log")})));
    ASSERT_TRUE(StartVarnolite());
    const auto checkWindow = [&](const QString& window, const char* what) {
        const QStringList wmClass = desktop_->WmClass(window);
        EXPECT_EQ(wmClass.size(), 2) << what << ": WM_CLASS " << wmClass.join(", ").toStdString();
        EXPECT_EQ(wmClass.value(1), entryClass) << what << ": the class the desktop entry matches windows by";
        QStringList sizes;
        for (const QSize& size : desktop_->IconSizes(window)) {
            sizes << QString("%1x%2").arg(size.width()).arg(size.height());
        }
        EXPECT_EQ(desktop_->IconSizes(window), kProgramIconSizes)
            << what << ": _NET_WM_ICON holds " << sizes.join(", ").toStdString();
    };

    QString dialog;
    ASSERT_TRUE(WaitForPasswordDialog(dialog));
    checkWindow(dialog, "password dialog");
    ASSERT_TRUE(TypePassword(dialog, "wrong"));
    ASSERT_TRUE(ClickOk(dialog));
    QString box;
    ASSERT_TRUE(WaitForErrorBox(box));
    checkWindow(box, "error box");
    ASSERT_TRUE(DismissErrorBox());

    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    checkWindow(window, "signal window");
    EXPECT_TRUE(HasTitle(window, "Varnolite")) << "no display name is appended to the title";
}

TEST_F(DesktopIdentityTest, a_screen_reader_reads_the_signal_the_marks_and_the_trade_log) {
    ASSERT_TRUE(StartScreenReader());
    ASSERT_TRUE(StartService(RepliesOptions({kLoginReply, SignalReply("1", "0", "0", "1", "1", "first|second")})));
    ASSERT_TRUE(StartVarnolite(ReaderEnvironment()));
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    ASSERT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Cross, TMark::Cross, TMark::Tick, "first-signal"));

    // The tree reaches the bus a little after the pixels reach the screen.
    QList<TAccessibleNode> tree;
    const auto signalRead = [&] {
        const TAccessibleNode* signal = FindAccessible(tree, "Signal");
        return ReadTree(tree) && (signal = FindAccessible(tree, "Signal")) && signal->Description == "CALL";
    };
    ASSERT_TRUE(PollUntil(signalRead, 15s, 500ms)) << ReaderError() << "\n" << DescribeTree(tree).toStdString();
    const QString described = DescribeTree(tree);

    const TAccessibleNode* signal = FindAccessible(tree, "Signal");
    EXPECT_EQ(signal->Role, "label");
    EXPECT_TRUE(signal->IsShowing());
    const TAccessibleNode* log = FindAccessible(tree, "Trade log");
    ASSERT_TRUE(log) << described.toStdString();
    EXPECT_EQ(log->Role, "text") << described.toStdString();
    EXPECT_TRUE(log->HasText && log->Text == "first\nsecond") << described.toStdString();
    EXPECT_FALSE(log->States.contains("editable")) << described.toStdString();
    const TAccessibleNode* signalWindow = FindAccessible(tree, "Varnolite");
    ASSERT_TRUE(signalWindow) << described.toStdString();
    EXPECT_EQ(signalWindow->Role, "frame") << "the signal window is announced as a window";
    const TAccessibleNode* notice = FindAccessible(tree, "Notice");
    ASSERT_TRUE(notice) << described.toStdString();
    EXPECT_EQ(notice->Role, "panel");
    EXPECT_FALSE(notice->IsShowing()) << "no pair has been chosen";
    const TAccessibleNode* pair = FindAccessible(tree, "Currency pair");
    ASSERT_TRUE(pair) << described.toStdString();
    EXPECT_EQ(pair->Role, "combo box");
    // Criteria 1 and 4 met: only the marks on the screen are announced.
    for (const auto& [mark, shown] : {std::pair{"Criterion 1 met", true}, std::pair{"Criterion 1 not met", false},
                                      std::pair{"Criterion 2 met", false}, std::pair{"Criterion 2 not met", true},
                                      std::pair{"Criterion 4 met", true}, std::pair{"Criterion 4 not met", false}}) {
        const TAccessibleNode* node = FindAccessible(tree, mark);
        EXPECT_EQ(node && node->IsShowing(), shown) << mark << "\n" << described.toStdString();
    }
}

TEST_F(DesktopIdentityTest, a_screen_reader_reads_the_password_box_by_its_label_and_never_what_was_typed) {
    ASSERT_TRUE(StartScreenReader());
    ASSERT_TRUE(StartService(RepliesOptions({kLoginReply})));
    ASSERT_TRUE(StartVarnolite(ReaderEnvironment()));
    QString dialog;
    // While the program registers with the accessibility bus, its dialog may be mapped a moment before it is drawn.
    ASSERT_TRUE(PollUntil([&] { return static_cast<bool>(WaitForPasswordDialog(dialog)); }, 10s, 500ms));
    ASSERT_TRUE(TypePassword(dialog, "secret"));

    QList<TAccessibleNode> tree;
    const auto passwordBox = [&]() -> const TAccessibleNode* {
        for (const TAccessibleNode& node : tree) {
            if (node.Name == "Enter password:" && node.Role == "password text") {
                return &node;
            }
        }
        return nullptr;
    };
    const auto boxRead = [&] { return ReadTree(tree) && passwordBox() != nullptr; };
    ASSERT_TRUE(PollUntil(boxRead, 15s, 500ms)) << ReaderError() << "\n" << DescribeTree(tree).toStdString();
    const QString described = DescribeTree(tree);
    EXPECT_TRUE(passwordBox()->IsShowing()) << described.toStdString();
    EXPECT_FALSE(described.contains("secret")) << described.toStdString();
    const TAccessibleNode* ok = FindAccessible(tree, "OK");
    ASSERT_TRUE(ok) << described.toStdString();
    EXPECT_EQ(ok->Role, "push button");
    EXPECT_TRUE(FindAccessible(tree, "Cancel")) << described.toStdString();
}
