// A private desktop session bus and a reader of the accessible trees offered on it.
#include "tests/e2e/accessibility_bus.h"

#include "tests/e2e/polling.h"
#include "tests/e2e/tool_run.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The system's own Python, which has the AT-SPI bindings (a Python of the user's own may not).
const QString kPython = QStringLiteral("/usr/bin/python3");

TAccessibleNode NodeFromJson(const QJsonObject& object) {
    TAccessibleNode node;
    node.Depth = object.value("depth").toInt();
    node.Role = object.value("role").toString();
    node.Name = object.value("name").toString();
    node.Description = object.value("description").toString();
    node.HasText = object.value("text").isString();
    node.Text = object.value("text").toString();
    for (const auto& state : object.value("states").toArray()) {
        node.States << state.toString();
    }
    return node;
}

} // namespace

TAccessibilityBus::TAccessibilityBus(QString workDir, QProcessEnvironment display)
    : workDir_(std::move(workDir)), display_(std::move(display)) {}

bool TAccessibilityBus::Start() {
    // The socket lives in a short temporary path: a scenario's folder can be longer than a socket path may be.
    if (!runtimeDir_.isValid()) {
        error_ = "no temporary folder for the bus";
        return false;
    }
    QProcessEnvironment environment = display_;
    environment.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
    const QString outputPath = QDir(workDir_).filePath("session-bus.out");
    const QString address = "unix:path=" + runtimeDir_.filePath("session-bus");
    if (!daemon_.Start("dbus-daemon", {"--session", "--nofork", "--address=" + address, "--print-address=1"},
                       environment, outputPath, QDir(workDir_).filePath("session-bus.err"))) {
        error_ = "dbus-daemon did not start: " + daemon_.Error();
        return false;
    }
    // The daemon prints its address once it listens.
    const bool listening = PollUntil(
        [&] {
            QFile output(outputPath);
            return output.open(QIODevice::ReadOnly) && !output.readAll().trimmed().isEmpty();
        },
        10s);
    if (!listening) {
        error_ = "dbus-daemon printed no address (" + daemon_.ExitDescription() + ")";
        return false;
    }
    address_ = address;
    // The accessibility bus is up before any program starts, as on a desktop, rather than started by the first
    // reader of a tree.
    QProcessEnvironment client = environment;
    client.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    const TToolResult launched = RunTool(
        "dbus-send", {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
        client, 15s);
    if (!launched.Succeeded()) {
        error_ = "the accessibility bus did not start: " + launched.Errors.trimmed();
        return false;
    }
    return true;
}

QProcessEnvironment TAccessibilityBus::ClientEnvironment() const {
    QProcessEnvironment environment;
    environment.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    // Qt offers its tree only when a screen reader says it runs, unless told to always.
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return environment;
}

bool TAccessibilityBus::ReadTree(const QString& application, QList<TAccessibleNode>& tree) {
    QProcessEnvironment environment = display_;
    environment.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    environment.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
    const TToolResult result = RunTool(kPython, {ACCESSIBLE_TREE_SCRIPT, application}, environment, 30s);
    if (!result.Succeeded()) {
        error_ = "reading the accessible tree failed (exit code " + QString::number(result.ExitCode) +
                 "): " + result.Errors.trimmed();
        return false;
    }
    tree = AccessibleTreeFromLines(result.Output);
    return true;
}

QString TAccessibilityBus::Error() const {
    return error_;
}

QList<TAccessibleNode> AccessibleTreeFromLines(const QString& output) {
    QList<TAccessibleNode> tree;
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
        tree << NodeFromJson(QJsonDocument::fromJson(line.toUtf8()).object());
    }
    return tree;
}

const TAccessibleNode* FindAccessible(const QList<TAccessibleNode>& tree, const QString& name) {
    for (const TAccessibleNode& node : tree) {
        if (node.Name == name) {
            return &node;
        }
    }
    return nullptr;
}

QString DescribeTree(const QList<TAccessibleNode>& tree) {
    QString description;
    for (const TAccessibleNode& node : tree) {
        description += QString(node.Depth * 2, ' ') + node.Role + " \"" + node.Name + "\"";
        if (!node.Description.isEmpty()) {
            description += " (" + node.Description + ")";
        }
        if (node.HasText) {
            description += " text \"" + QString(node.Text).replace('\n', "\\n") + "\"";
        }
        description += " [" + node.States.join(", ") + "]\n";
    }
    return description;
}
