// A reader of the accessible trees of Windows programs under Wine.
#include "tests/e2e/wine_accessible_reader.h"

#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tool_run.h"

#include <QFileInfo>

TWineAccessibleReader::TWineAccessibleReader(QProcessEnvironment display) : environment_(std::move(display)) {
    TProgramUnderTest::Current().AddEnvironment(environment_);
}

bool TWineAccessibleReader::ReadTree(const QString& application, QList<TAccessibleNode>& tree) {
    if (!QFileInfo::exists(WINDOWS_ACCESSIBLE_TREE_PROGRAM)) {
        error_ = "no reader program at " WINDOWS_ACCESSIBLE_TREE_PROGRAM " (build the windows preset)";
        return false;
    }
    // The reader runs in the Windows session of the program, where it sees that program's windows.
    const TProgramUnderTest& program = TProgramUnderTest::Current();
    const TToolResult result = RunTool(
        program.Program(), program.BesideArguments() + QStringList{WINDOWS_ACCESSIBLE_TREE_PROGRAM, application},
        environment_, std::chrono::seconds(30));
    if (!result.Succeeded()) {
        error_ = "reading the accessible tree failed (exit code " + QString::number(result.ExitCode) +
                 "): " + result.Errors.trimmed();
        return false;
    }
    tree = AccessibleTreeFromLines(result.Output);
    return true;
}
