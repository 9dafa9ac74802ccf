// The password dialog: what each press of OK leads to, the keys that end it, the masked field and its look.
#include "shell/password_unit.h"
#include "shell/startup.h"
#include "tests/shell/case_name.h"
#include "tests/shell/modal_script.h"
#include "tests/shell/shell_fakes.h"

#include <QGuiApplication>
// QPixmapCache tells how much it holds only to tests that ask for it.
#define Q_TEST_QPIXMAPCACHE
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixed start of the service error message; a test appends the reply and the closing
// parenthesis. Messages are compared whole, so the line feed has to stay before the carriage
// return.
const QString kServiceErrorOpening = QStringLiteral("Application will quit now!\n\rError (");

class PasswordDialogTest : public ::testing::Test {
protected:
    // Each test gets a fixture of its own, with an unused query_ and box_, but MT4PASS outlives
    // it: without this, one test's password would still be stored when the next begins.
    void TearDown() override { MT4PASS.clear(); }

    // Shows one dialog modally, runs `step` in it, and returns its result.
    int Run(const TModalScript<TPasswordDlg>::TStep& step, bool* metServiceError = nullptr) {
        // The step is queued first because ExecuteModal returns only when the dialog has ended, so
        // it has to run from inside that call. A step that leaves the dialog open would hang the
        // test.
        TModalScript<TPasswordDlg> script;
        script.Then(step);
        return TPasswordDlg::ExecuteModal(query_.Query(), box_, metServiceError);
    }

    // A test that scripts no reply gets the empty answer, which ends the dialog with mrAbort and
    // no message.
    TScriptedQuery query_;
    TRecordingErrorBox box_;
};

struct TOkCase {
    // Becomes part of the test's name, so it must be unique in the table and hold just letters,
    // digits or underscores.
    const char* Name;
    std::string Reply;
    int Result;
    QString Message; // empty: no message
    bool MetServiceError;
};

class PasswordDialogOkTest : public PasswordDialogTest, public ::testing::WithParamInterface<TOkCase> {};

TEST_P(PasswordDialogOkTest, reply_decides_result_and_message) {
    const TOkCase& c = GetParam();
    query_.Then({c.Reply});
    bool dialogOnScreen = false;
    // The recording box opens no widget, so the active modal widget is still the password dialog
    // if it has not been closed. The cast yields null for none or for another kind, which leaves
    // the flag false.
    box_.WhileShown = [&] {
        auto* dialog = qobject_cast<TPasswordDlg*>(QApplication::activeModalWidget());
        dialogOnScreen = dialog && dialog->isVisible();
    };
    // Starting at false makes the true rows prove that the dialog sets it; the reset to false is
    // proved by the end cases below, which start at true.
    bool metServiceError = false;

    const int result =
        Run([](TPasswordDlg& dialog) { TypeAndPressEnter(dialog, QStringLiteral("secret")); }, &metServiceError);

    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(metServiceError, c.MetServiceError);
    // Holds for the rejected and unanswered rows too: the field is stored whatever the reply.
    EXPECT_EQ(MT4PASS, QStringLiteral("secret"));
    ASSERT_EQ(query_.Passwords.size(), 1u);
    EXPECT_TRUE(query_.AlwaysKeepAlive);
    if (c.Message.isEmpty()) {
        EXPECT_TRUE(box_.Messages.empty());
    } else {
        ASSERT_EQ(box_.Messages.size(), 1u);
        EXPECT_EQ(box_.Messages[0], c.Message);
        EXPECT_TRUE(dialogOnScreen) << "the message comes while the dialog is still shown";
    }
}

// Matching is exact. "error:6" is a rejection, while one trailing space makes it a service error
// quoted in full, space included. "Error:6" and "error6" lack the opening "error:" and "V1.7V" is
// not the tag, so these end like an empty reply: mrAbort without a message.
INSTANTIATE_TEST_SUITE_P(
    Replies, PasswordDialogOkTest,
    ::testing::Values(TOkCase{"Accepted", "v1.7v;anything", mrOk, {}, false},
                      TOkCase{"AcceptedTagOnly", "v1.7v", mrOk, {}, false},
                      TOkCase{"Rejected", "error:6", mrAbort,
                              QStringLiteral("Invalid password! Please enter correct password!"), false},
                      TOkCase{"ServiceError", "error:maintenance", mrCancel,
                              QStringLiteral("Application will quit now!\n\rError (error:maintenance)"), true},
                      TOkCase{"RejectionWithTrailingSpaceIsServiceError", "error:6 ", mrCancel,
                              QStringLiteral("Application will quit now!\n\rError (error:6 )"), true},
                      TOkCase{"EmptyReply", "", mrAbort, {}, false},
                      TOkCase{"CapitalErrorIsNoAnswer", "Error:6", mrAbort, {}, false},
                      TOkCase{"MissingColonIsNoAnswer", "error6", mrAbort, {}, false},
                      TOkCase{"CapitalTagIsNoAnswer", "V1.7V;x", mrAbort, {}, false}),
    CaseName<TOkCase>);

// What the pixmap cache reports holding (in its own coarse unit) with just one picture of the dialog art's size.
int CacheUsedByOneDialogArt() {
    // Cleared before, so that entries left by other tests don't count, and again after, so that
    // the sample itself doesn't count in the later measurement.
    QPixmapCache::clear();
    // The size is the dialog's own fixed size. At 32 bits a pixel it comes to 723 x 480 x 4 =
    // 1,388,160 bytes.
    QPixmap art(723, 480);
    art.fill(Qt::black);
    QPixmapCache::insert(QStringLiteral("dialog-art-sized"), art);
    const int used = QPixmapCache::totalUsed();
    QPixmapCache::clear();
    return used;
}

TEST_F(PasswordDialogTest, its_picture_leaves_no_copy_in_the_pixmap_cache) {
    const int oneArt = CacheUsedByOneDialogArt();
    // A zero would mean the cache refused the sample, and the comparison below would then have no
    // meaning.
    ASSERT_GT(oneArt, 0);
    Run([](TPasswordDlg& dialog) { dialog.CancelBtn->click(); });
    // What the style caches for the controls is far less than the art.
    EXPECT_LT(QPixmapCache::totalUsed(), oneArt);
}

TEST_F(PasswordDialogTest, service_error_message_holds_the_whole_reply_as_code_page_text) {
    // In Windows-1252 the bytes E9, E0 and 80 are é, à and the euro sign. Latin-1 agrees on the
    // first two but has a control character at 80, so the last byte tells the two apart.
    query_.Then({"error:d\xE9j\xE0 \x80"});
    Run([](TPasswordDlg& dialog) { TypeAndPressEnter(dialog, QStringLiteral("x")); });
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_EQ(box_.Messages[0], kServiceErrorOpening + QStringLiteral("error:d\u00E9j\u00E0 \u20AC)"));
}

TEST_F(PasswordDialogTest, empty_field_asks_again_without_query_or_message) {
    // Set beforehand, so that the empty value at the end can come just from the press of OK.
    MT4PASS = QStringLiteral("earlier");
    const int result = Run([](TPasswordDlg& dialog) { QTest::mouseClick(dialog.OKBtn, Qt::LeftButton); });
    EXPECT_EQ(result, mrAbort);
    EXPECT_TRUE(query_.Passwords.empty());
    EXPECT_TRUE(box_.Messages.empty());
    EXPECT_TRUE(MT4PASS.isEmpty()) << "every press of OK stores the field, the empty one too";
}

TEST_F(PasswordDialogTest, password_travels_in_the_windows_code_page) {
    Run([](TPasswordDlg& dialog) { TypeAndPressEnter(dialog, QStringLiteral("p\u00E4ss \u20AC\u0141")); });
    // ä and € have bytes of their own in Windows-1252 (€ is 0x80, unlike Latin-1); Ł falls back to L.
    ASSERT_EQ(query_.Passwords.size(), 1u);
    EXPECT_EQ(query_.Passwords[0], std::string("p\xE4ss \x80L"));
}

TEST_F(PasswordDialogTest, long_password_is_not_cut) {
    // Longer than the 32767 characters a QLineEdit takes by default, so the test fails if the
    // field keeps that limit.
    const QString longPassword(40000, QLatin1Char('k'));
    Run([&](TPasswordDlg& dialog) {
        // Inserted in one go to spare 40000 key events; the length limit applies to insert as
        // well.
        dialog.Password->insert(longPassword);
        QTest::keyClick(dialog.Password, Qt::Key_Return);
    });
    EXPECT_EQ(MT4PASS.size(), longPassword.size());
}

struct TEndCase {
    const char* Name;
    std::function<void(TPasswordDlg&)> Act;
    int Result;
};

class PasswordDialogEndTest : public PasswordDialogTest, public ::testing::WithParamInterface<TEndCase> {};

TEST_P(PasswordDialogEndTest, keys_and_buttons_end_the_dialog) {
    // Queued for each row, though the cancelling ones leave it unused. If a cancelling action
    // pressed OK with text in the field, this reply would turn the result into mrOk and show the
    // mistake.
    query_.Then({"v1.7v"});
    // Starts at the wrong value, so the dialog has to write false even when it ends without a
    // service error.
    bool metServiceError = true;
    const int result = Run(GetParam().Act, &metServiceError);
    EXPECT_EQ(result, GetParam().Result);
    EXPECT_FALSE(metServiceError);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PasswordDialogEndTest,
    ::testing::Values(
        TEndCase{"EnterInField",
                 [](TPasswordDlg& d) {
                     TypeText(d.Password, QStringLiteral("pw"));
                     QTest::keyClick(d.Password, Qt::Key_Return);
                 },
                 mrOk},
        TEndCase{"EnterOnOk",
                 [](TPasswordDlg& d) {
                     // Text is needed first: OK on an empty field gives mrAbort, not mrOk.
                     TypeText(d.Password, QStringLiteral("pw"));
                     d.OKBtn->setFocus();
                     QTest::keyClick(d.OKBtn, Qt::Key_Return);
                 },
                 mrOk},
        TEndCase{"EnterOnCancel",
                 [](TPasswordDlg& d) {
                     TypeText(d.Password, QStringLiteral("pw"));
                     // With the focus on Cancel, Enter must press that button and not the default
                     // OK, although a password stands ready in the field.
                     d.CancelBtn->setFocus();
                     QTest::keyClick(d.CancelBtn, Qt::Key_Return);
                 },
                 mrCancel},
        TEndCase{"ClickCancel", [](TPasswordDlg& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); }, mrCancel},
        TEndCase{"Escape", [](TPasswordDlg& d) { QTest::keyClick(d.Password, Qt::Key_Escape); }, mrCancel},
        TEndCase{"CloseBox", [](TPasswordDlg& d) { d.close(); }, mrCancel}),
    CaseName<TEndCase>);

TEST_F(PasswordDialogTest, typed_characters_show_as_stars) {
    QString shown;
    Run([&](TPasswordDlg& dialog) {
        TypeText(dialog.Password, QStringLiteral("s3cr\u00E9t"));
        // displayText gives what the echo mode draws, where text would give the password itself.
        // The é is one character, so six typed characters make six stars.
        shown = dialog.Password->displayText();
        dialog.reject();
    });
    EXPECT_EQ(shown, QStringLiteral("******"));
}

TEST_F(PasswordDialogTest, opens_with_focus_in_the_field_and_tabs_through_ok_and_cancel) {
    QStringList focusOrder;
    Run([&](TPasswordDlg& dialog) {
        for (int step = 0; step < 3; ++step) {
            QWidget* focused = QApplication::focusWidget();
            // The name is noted before Tab moves on, so the first entry is the focus at opening. A
            // lost focus is noted as an empty string and fails the comparison instead of crashing.
            focusOrder << (focused ? focused->objectName() : QString());
            if (focused) {
                QTest::keyClick(focused, Qt::Key_Tab);
            }
        }
        dialog.reject();
    });
    EXPECT_EQ(focusOrder, QStringList({"Password", "OKBtn", "CancelBtn"}));
}

TEST_F(PasswordDialogTest, fixed_dialog_frame_with_caption_and_close_button_only) {
    TPasswordDlg dialog(query_.Query(), box_);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Please Enter Password - Varnolite"));
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(dialog.minimumSize(), QSize(723, 480));
    EXPECT_EQ(dialog.maximumSize(), QSize(723, 480));
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(dialog.OKBtn->isDefault());
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Centres are whole pixels, so halving odd sizes can shift them slightly; two pixels in total
    // are allowed.
    EXPECT_LE((dialog.geometry().center() - screenCentre).manhattanLength(), 2);
}

TEST_F(PasswordDialogTest, label_is_drawn_straight_onto_the_picture) {
    TPasswordDlg dialog(query_.Query(), box_);
    dialog.show();
    // The face is the dialog with its controls drawn, the art is the picture alone. Reading both
    // at the same coordinates relies on the picture lying unscaled at the dialog's top left
    // corner.
    const QImage face = dialog.grab().toImage();
    const QImage art = dialog.Image1->pixmap().toImage();
    ASSERT_FALSE(art.isNull());
    const QRect label = dialog.Label1->geometry();
    EXPECT_EQ(label.topLeft(), QPoint(264, 381));
    // The text does not reach the label's corners: there the picture must show through.
    for (const QPoint corner : {label.topLeft(), label.topRight(), label.bottomLeft(), label.bottomRight()}) {
        EXPECT_EQ(face.pixel(corner), art.pixel(corner)) << corner.x() << "," << corner.y();
    }
    // And the text itself is drawn in cream.
    bool creamFound = false;
    // QRect's bottom and right are the last pixels inside it, hence the inclusive bounds. One
    // pixel of the exact colour is enough, since smoothed edges of the letters blend with the
    // picture.
    for (int y = label.top(); y <= label.bottom() && !creamFound; ++y) {
        for (int x = label.left(); x <= label.right() && !creamFound; ++x) {
            creamFound = face.pixel(x, y) == qRgb(0xFF, 0xFB, 0xF0);
        }
    }
    EXPECT_TRUE(creamFound);
}

} // namespace
