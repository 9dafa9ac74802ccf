// Which build of the program the scenarios drive.
#include "tests/e2e/program_under_test.h"

#include "tests/e2e/tool_run.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Set once by the suite's main, before any scenario runs.
bool GUnderWine = false;

// The runner of the Windows program started last, which a program beside it joins.
qint64 GLastRunner = 0;

// Making the root the Windows program runs in takes minutes the first time (scripts/windows-root); after that it
// answers at once.
constexpr auto kRootMaking = std::chrono::milliseconds(900000);

} // namespace

bool TProgramUnderTest::Choose(const QString& name) {
    if (name != "linux" && name != "windows") {
        return false;
    }
    GUnderWine = name == "windows";
    return true;
}

const TProgramUnderTest& TProgramUnderTest::Current() {
    static const TProgramUnderTest linuxProgram("linux", false);
    static const TProgramUnderTest windowsProgram("windows", true);
    return GUnderWine ? windowsProgram : linuxProgram;
}

QString TProgramUnderTest::Program() const {
    return underWine_ ? QStringLiteral(RUN_WINDOWS) : QStringLiteral(VARNOLITE_BINARY);
}

QStringList TProgramUnderTest::Arguments() const {
    return underWine_ ? QStringList{QStringLiteral(VARNOLITE_WINDOWS_PROGRAM)} : QStringList{};
}

void TProgramUnderTest::AddEnvironment(QProcessEnvironment& environment) const {
    if (underWine_) {
        // Wine's own messages stay off unless the caller asks for some (WINEDEBUG=+wininet, for instance).
        environment.insert("WINEDEBUG", environment.value("WINEDEBUG", "-all"));
    } else {
        environment.insert("QT_QPA_PLATFORM", "xcb");
    }
}

bool TProgramUnderTest::Prepare(const QProcessEnvironment& environment, QString& error) const {
    if (!underWine_) {
        return true;
    }
    if (!QFileInfo::exists(VARNOLITE_WINDOWS_PROGRAM)) {
        error = "no Windows program at " VARNOLITE_WINDOWS_PROGRAM;
        return false;
    }
    const TToolResult root = RunTool(WINDOWS_ROOT, {}, environment, kRootMaking);
    if (!root.Succeeded()) {
        error = "could not make the root the Windows program runs in: " + root.Errors.right(2000);
        return false;
    }
    return true;
}

void TProgramUnderTest::NoteStarted(qint64 processId) {
    GLastRunner = processId;
}

QStringList TProgramUnderTest::BesideArguments() const {
    return {QStringLiteral("--beside"), QString::number(GLastRunner)};
}
