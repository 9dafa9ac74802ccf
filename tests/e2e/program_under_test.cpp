// Which build of the program the scenarios drive.
#include "tests/e2e/program_under_test.h"

#include "tests/e2e/tool_run.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Set once by the suite's main, before any scenario runs.
bool GUnderWine = false;

// Making a Wine prefix starts a whole Windows session (services, registry, fonts); on a loaded machine it takes
// well over the 20 s it takes on an idle one.
constexpr auto kPrefixMaking = std::chrono::milliseconds(180000);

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
    return underWine_ ? QStringLiteral(WINE64_LOADER) : QStringLiteral(VARNOLITE_BINARY);
}

QStringList TProgramUnderTest::Arguments() const {
    return underWine_ ? QStringList{QStringLiteral(VARNOLITE_WINDOWS_TEST_PROGRAM)} : QStringList{};
}

void TProgramUnderTest::AddEnvironment(QProcessEnvironment& environment) const {
    if (underWine_) {
        environment = WineEnvironment(environment);
    } else {
        environment.insert("QT_QPA_PLATFORM", "xcb");
    }
}

QProcessEnvironment TProgramUnderTest::WineEnvironment(const QProcessEnvironment& base) const {
    QProcessEnvironment environment = base;
    environment.insert("WINEPREFIX", QStringLiteral(E2E_WINE_PREFIX));
    // Wine's own messages stay off unless the caller asks for some (WINEDEBUG=+wininet, for instance).
    environment.insert("WINEDEBUG", base.value("WINEDEBUG", "-all"));
    environment.insert("LANG", "en_US.UTF-8");
    // The prefix needs neither the .NET nor the web runtime, whose installers would otherwise ask on the screen.
    environment.insert("WINEDLLOVERRIDES", "mscoree,mshtml=");
    return environment;
}

bool TProgramUnderTest::Prepare(const QProcessEnvironment& environment, QString& error) const {
    if (!underWine_) {
        return true;
    }
    if (!QFileInfo::exists(VARNOLITE_WINDOWS_TEST_PROGRAM)) {
        error = "no Windows program at " VARNOLITE_WINDOWS_TEST_PROGRAM;
        return false;
    }
    CleanUp();
    const QProcessEnvironment wine = WineEnvironment(environment);
    if (QFileInfo::exists(QDir(E2E_WINE_PREFIX).filePath("system.reg"))) {
        return true;
    }
    const TToolResult made = RunTool(WINE64_LOADER, {"wineboot", "--init"}, wine, kPrefixMaking);
    // The prefix is complete once the server that wrote it has ended.
    const TToolResult settled = RunTool(WINESERVER, {"--wait"}, wine, kPrefixMaking);
    if (!made.Succeeded() || !settled.Finished || !QFileInfo::exists(QDir(E2E_WINE_PREFIX).filePath("system.reg"))) {
        error = "could not make the Wine prefix " E2E_WINE_PREFIX ": " + made.Errors.right(2000);
        return false;
    }
    return true;
}

void TProgramUnderTest::CleanUp() const {
    if (!underWine_) {
        return;
    }
    QProcessEnvironment wine = WineEnvironment(QProcessEnvironment::systemEnvironment());
    RunTool(WINESERVER, {"--kill"}, wine, std::chrono::milliseconds(15000));
    RunTool(WINESERVER, {"--wait"}, wine, std::chrono::milliseconds(15000));
}
