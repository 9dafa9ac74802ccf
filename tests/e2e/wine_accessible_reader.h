// A reader of the accessible trees of Windows programs under Wine, through the system's accessibility interface
// (MSAA), as a screen reader on Windows would see them.
#pragma once

#include "tests/e2e/accessibility_bus.h"

#include <QList>
#include <QProcessEnvironment>
#include <QString>

// Runs the Windows reader program (tests/e2e/windows/accessible_tree.cpp, built in the Windows test build) in the
// Wine session of the program under test; it prints the same lines as the AT-SPI reader.
class TWineAccessibleReader {
public:
    // `display` is the scenario's X environment, the one the program under test runs in.
    explicit TWineAccessibleReader(QProcessEnvironment display);

    // Reads the accessible tree of the running program named `application` (its file name without ".exe"); false
    // with `Error()` when it has no shown window or the tree cannot be read.
    bool ReadTree(const QString& application, QList<TAccessibleNode>& tree);

    QString Error() const { return error_; }

private:
    QProcessEnvironment environment_;
    QString error_;
};
