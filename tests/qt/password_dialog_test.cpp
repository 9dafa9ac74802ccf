// The Qt password dialog's own behaviour: its buttons and the keys on them, a field that takes a long password and
// masks what is typed, focus order, frame and look. The gestures every face shares (Enter in the field, Escape, the
// close box) and the flow's results they end the dialog with are checked in the face contract (tests/face).
#include "flow/globals.h"
#include "flow/password_unit.h"
#include "qt/password_dialog.h"
#include "qt/password_dialog_face.h"
#include "qt/picture_view.h"
#include "tests/qt/fakes.h"
#include "tests/qt/modal_script.h"
#include "tests/util/case_name.h"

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

class PasswordDialogTest : public ::testing::Test {
protected:
    void TearDown() override { MT4PASS.clear(); }

    // Shows one dialog modally, runs `step` in it, and returns how it ended.
    TPasswordOutcome Run(const TModalScript<TQtPasswordDialog>::TStep& step) {
        TModalScript<TQtPasswordDialog> script;
        script.Then(step);
        return PasswordDialogPrompt(query_.Query(), box_)();
    }

    TScriptedQuery query_;
    TRecordingErrorBox box_;
};

// What the pixmap cache reports holding (in its own coarse unit) with just one picture of the dialog art's size.
int CacheUsedByOneDialogArt() {
    QPixmapCache::clear();
    QPixmap art(723, 480);
    art.fill(Qt::black);
    QPixmapCache::insert(QStringLiteral("dialog-art-sized"), art);
    const int used = QPixmapCache::totalUsed();
    QPixmapCache::clear();
    return used;
}

TEST_F(PasswordDialogTest, its_picture_leaves_no_copy_in_the_pixmap_cache) {
    const int oneArt = CacheUsedByOneDialogArt();
    ASSERT_GT(oneArt, 0);
    Run([](TQtPasswordDialog& dialog) { dialog.CancelBtn->click(); });
    // What the style caches for the controls is far less than the art.
    EXPECT_LT(QPixmapCache::totalUsed(), oneArt);
}

TEST_F(PasswordDialogTest, long_password_is_not_cut) {
    const QString longPassword(40000, QLatin1Char('k'));
    Run([&](TQtPasswordDialog& dialog) {
        dialog.Password->insert(longPassword);
        QTest::keyClick(dialog.Password, Qt::Key_Return);
    });
    EXPECT_EQ(MT4PASS.size(), static_cast<std::size_t>(longPassword.size()));
}

struct TEndCase {
    const char* Name;
    std::function<void(TQtPasswordDialog&)> Act;
    int Result;
};

class PasswordDialogEndTest : public PasswordDialogTest, public ::testing::WithParamInterface<TEndCase> {};

TEST_P(PasswordDialogEndTest, keys_and_buttons_end_the_dialog) {
    query_.Then({"v1.7v"});
    const TPasswordOutcome outcome = Run(GetParam().Act);
    EXPECT_EQ(outcome.Result, GetParam().Result);
    EXPECT_FALSE(outcome.MetServiceError);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PasswordDialogEndTest,
    ::testing::Values(TEndCase{"EnterOnOk",
                               [](TQtPasswordDialog& d) {
                                   TypeText(d.Password, QStringLiteral("pw"));
                                   d.OKBtn->setFocus();
                                   QTest::keyClick(d.OKBtn, Qt::Key_Return);
                               },
                               mrOk},
                      TEndCase{"EnterOnCancel",
                               [](TQtPasswordDialog& d) {
                                   TypeText(d.Password, QStringLiteral("pw"));
                                   d.CancelBtn->setFocus();
                                   QTest::keyClick(d.CancelBtn, Qt::Key_Return);
                               },
                               mrCancel},
                      TEndCase{"ClickCancel",
                               [](TQtPasswordDialog& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); }, mrCancel}),
    CaseName<TEndCase>);

TEST_F(PasswordDialogTest, typed_characters_show_as_stars) {
    QString shown;
    Run([&](TQtPasswordDialog& dialog) {
        TypeText(dialog.Password, QStringLiteral("s3cr\u00E9t"));
        shown = dialog.Password->displayText();
        dialog.reject();
    });
    EXPECT_EQ(shown, QStringLiteral("******"));
}

TEST_F(PasswordDialogTest, opens_with_focus_in_the_field_and_tabs_through_ok_and_cancel) {
    QStringList focusOrder;
    Run([&](TQtPasswordDialog& dialog) {
        for (int step = 0; step < 3; ++step) {
            QWidget* focused = QApplication::focusWidget();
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
    TQtPasswordDialogFace dialogFace(box_);
    TPasswordDlg flow(dialogFace, query_.Query());
    TQtPasswordDialog dialog(flow);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Please Enter Password - Varnolite"));
    EXPECT_EQ(dialog.minimumSize(), QSize(723, 480));
    EXPECT_EQ(dialog.maximumSize(), QSize(723, 480));
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(dialog.OKBtn->isDefault());
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((dialog.geometry().center() - screenCentre).manhattanLength(), 2);
}

TEST_F(PasswordDialogTest, label_is_drawn_straight_onto_the_picture) {
    TQtPasswordDialogFace dialogFace(box_);
    TPasswordDlg flow(dialogFace, query_.Query());
    TQtPasswordDialog dialog(flow);
    dialog.show();
    const QImage face = dialog.grab().toImage();
    const QImage art = dialog.Image1->Picture().toImage();
    ASSERT_FALSE(art.isNull());
    const QRect label = dialog.Label1->geometry();
    EXPECT_EQ(label.topLeft(), QPoint(264, 381));
    // The text does not reach the label's corners: there the picture must show through.
    for (const QPoint corner : {label.topLeft(), label.topRight(), label.bottomLeft(), label.bottomRight()}) {
        EXPECT_EQ(face.pixel(corner), art.pixel(corner)) << corner.x() << "," << corner.y();
    }
    // And the text itself is drawn in cream.
    bool creamFound = false;
    for (int y = label.top(); y <= label.bottom() && !creamFound; ++y) {
        for (int x = label.left(); x <= label.right() && !creamFound; ++x) {
            creamFound = face.pixel(x, y) == qRgb(0xFF, 0xFB, 0xF0);
        }
    }
    EXPECT_TRUE(creamFound);
}

} // namespace
