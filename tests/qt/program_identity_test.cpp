// The names and the icon the program gives Qt at start, and the windows that carry the icon.
#include "flow/globals.h"
#include "flow/password_unit.h"
#include "qt/message_error_box.h"
#include "qt/password_dialog.h"
#include "qt/password_dialog_face.h"
#include "qt/program_identity.h"
#include "tests/qt/fakes.h"
#include "tests/qt/modal_script.h"
#include "varnolite_identity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// Gives the application the program's identity for one test and takes it back afterwards.
class ProgramIdentityTest : public ::testing::Test {
protected:
    // The initialisers read the four present values before the body calls ApplyProgramIdentity;
    // read any later, the saved values would be the program's own and the destructor could not
    // undo the change.
    ProgramIdentityTest()
        : name_(QGuiApplication::applicationName()), version_(QGuiApplication::applicationVersion()),
          desktopFile_(QGuiApplication::desktopFileName()), icon_(QGuiApplication::windowIcon()) {
        ApplyProgramIdentity();
    }

    // Name, version, desktop file and icon belong to the whole application, so a value left behind
    // would be seen by the tests that run next in the same process.
    ~ProgramIdentityTest() override {
        QGuiApplication::setApplicationName(name_);
        QGuiApplication::setApplicationVersion(version_);
        QGuiApplication::setDesktopFileName(desktopFile_);
        QGuiApplication::setWindowIcon(icon_);
    }

private:
    QString name_;
    QString version_;
    QString desktopFile_;
    QIcon icon_;
};

TEST_F(ProgramIdentityTest, names_version_and_desktop_file_come_from_the_build) {
    EXPECT_EQ(QGuiApplication::applicationName(), QStringLiteral("varnolite")) << "the window class the desktop "
                                                                                  "entry names";
    EXPECT_EQ(QGuiApplication::applicationVersion(), QStringLiteral(VARNOLITE_VERSION));
    // The comparison above would also hold for an empty version string, so emptiness is ruled out
    // on its own.
    EXPECT_FALSE(QGuiApplication::applicationVersion().isEmpty());
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("net.varnolite.Varnolite"));
    // Unset, the display name is the application name; set, Qt would append it to every window title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
}

TEST_F(ProgramIdentityTest, the_password_dialog_and_the_error_box_carry_the_program_icon) {
    const QIcon programIcon(QStringLiteral(":/ICON/MAINICON"));
    // Two windows without an icon would match an empty list of sizes, so the comparisons at the
    // end mean something only if this icon has sizes.
    ASSERT_FALSE(programIcon.availableSizes().isEmpty());
    TScriptedQuery query;
    TRecordingErrorBox recordingBox;
    // Both lists are filled inside the scripts, while the window is at hand. A script that never
    // ran leaves its list empty, and the comparison with the icon's sizes then fails.
    QList<QSize> dialogSizes;
    QList<QSize> boxSizes;
    TModalScript<TQtPasswordDialog> dialogScript;
    dialogScript.Then([&](TQtPasswordDialog& dialog) {
        dialogSizes = dialog.windowIcon().availableSizes();
        // Ends the dialog as Cancel would, so the modal run finishes without a user.
        dialog.reject();
    });
    TModalScript<QMessageBox> boxScript;
    boxScript.Then([&](QMessageBox& box) {
        boxSizes = box.windowIcon().availableSizes();
        box.accept();
    });

    PasswordDialogPrompt(query.Query(), recordingBox)();
    TMessageErrorBox().Show(QStringLiteral("message"));

    EXPECT_EQ(dialogSizes, programIcon.availableSizes());
    EXPECT_EQ(boxSizes, programIcon.availableSizes());
}

} // namespace
