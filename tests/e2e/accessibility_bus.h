// A private desktop session bus on which programs offer their accessible trees, and a reader of those trees through
// AT-SPI, as a screen reader would see them.
#pragma once

#include "tests/e2e/owned_process.h"

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One object of an accessible tree as AT-SPI reports it.
struct TAccessibleNode {
    int Depth = 0;
    QString Role; // AT-SPI role name: "label", "text", "image", ...
    QString Name;
    QString Description;
    QString Text; // what its text interface reads; empty when it has none
    bool HasText = false;
    QStringList States; // "showing", "visible", ...

    bool IsShowing() const { return States.contains("showing"); }
};

// A session bus of its own (dbus-daemon) for the programs of one scenario, with the accessibility bus (at-spi2-core)
// started on it. The session bus starts the accessibility bus and its registry on demand, and they end with it.
class TAccessibilityBus {
public:
    // Keeps the bus's output in `workDir`; `display` is the scenario's X environment, which the bus hands on to the
    // accessibility bus it starts.
    TAccessibilityBus(QString workDir, QProcessEnvironment display);
    TAccessibilityBus(const TAccessibilityBus&) = delete;
    TAccessibilityBus& operator=(const TAccessibilityBus&) = delete;

    // Starts the session bus and the accessibility bus; false with `error()` otherwise.
    bool Start();

    // What a program needs to find the bus and to offer its tree there even without a screen reader asking.
    QProcessEnvironment ClientEnvironment() const;

    // Reads the accessible tree of the running program named `application` (its application name); false with
    // `error()` when the program is not on the bus or the tree cannot be read.
    bool ReadTree(const QString& application, QList<TAccessibleNode>& tree);

    QString Error() const;

private:
    QString workDir_;
    QProcessEnvironment display_;
    QTemporaryDir runtimeDir_;
    QString address_;
    QString error_;
    TOwnedProcess daemon_{"dbus-daemon"};
};

// The tree that a reader printed, one object a line of JSON (depth, role, name, description, text, states).
QList<TAccessibleNode> AccessibleTreeFromLines(const QString& output);

// The first node named `name`; null when there is none.
const TAccessibleNode* FindAccessible(const QList<TAccessibleNode>& tree, const QString& name);

// The tree one node a line, for failure messages.
QString DescribeTree(const QList<TAccessibleNode>& tree);
