// What a user sees and does on the X display: windows by title, their places, the screen's pixels, mouse and keys.
#include "tests/e2e/x_desktop.h"

#include "tests/e2e/polling.h"
#include "tests/e2e/tool_run.h"

#include <QRegularExpression>

namespace {

// Reads "Label:   123" from xwininfo's report.
int ReportNumber(const QString& report, const QString& label) {
    const auto match = QRegularExpression(QRegularExpression::escape(label) + R"(:\s*(-?\d+))").match(report);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The quoted value of an xprop line such as  _NET_WM_NAME(UTF8_STRING) = "Varnolite".
QString QuotedValue(const QString& line) {
    const qsizetype first = line.indexOf('"');
    const qsizetype last = line.lastIndexOf('"');
    if (first < 0 || last <= first) {
        return {};
    }
    return line.mid(first + 1, last - first - 1).replace(R"(\")", R"(")").replace(R"(\\)", R"(\)");
}

} // namespace

TXDesktop::TXDesktop(QProcessEnvironment environment) : environment_(std::move(environment)) {}

QStringList TXDesktop::VisibleWindows(const QString& titlePattern) const {
    const TToolResult result = RunTool("xdotool", {"search", "--onlyvisible", "--name", titlePattern}, environment_);
    return result.Output.split('\n', Qt::SkipEmptyParts);
}

std::optional<QString> TXDesktop::WaitForWindow(const QString& titlePattern, std::chrono::milliseconds timeout) const {
    QStringList found;
    const bool appeared = PollUntil(
        [&] {
            found = VisibleWindows(titlePattern);
            return found.size() == 1;
        },
        timeout, 150ms);
    return appeared ? std::optional<QString>(found.front()) : std::nullopt;
}

bool TXDesktop::WaitForNoWindow(const QString& titlePattern, std::chrono::milliseconds timeout) const {
    return PollUntil([&] { return VisibleWindows(titlePattern).isEmpty(); }, timeout, 150ms);
}

QString TXDesktop::NetWmName(const QString& window) const {
    return Property(window, "_NET_WM_NAME");
}

QString TXDesktop::WmName(const QString& window) const {
    return Property(window, "WM_NAME");
}

QStringList TXDesktop::WmClass(const QString& window) const {
    // WM_CLASS(STRING) = "varnolite", "varnolite"
    const TToolResult result = RunTool("xprop", {"-id", window, "WM_CLASS"}, environment_);
    QStringList names;
    for (const auto& match : QRegularExpression(R"re("([^"]*)")re").globalMatch(result.Output)) {
        names << match.captured(1);
    }
    return names;
}

QList<QSize> TXDesktop::IconSizes(const QString& window) const {
    // xprop draws each icon after a line such as "	Icon (16 x 16):".
    const TToolResult result = RunTool("xprop", {"-id", window, "_NET_WM_ICON"}, environment_);
    QList<QSize> sizes;
    for (const auto& match : QRegularExpression(R"(Icon \((\d+) x (\d+)\):)").globalMatch(result.Output)) {
        sizes << QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return sizes;
}

QRect TXDesktop::ClientArea(const QString& window) const {
    const TToolResult result = RunTool("xwininfo", {"-id", window}, environment_);
    if (!result.Succeeded()) {
        return {};
    }
    return QRect(ReportNumber(result.Output, "Absolute upper-left X"),
                 ReportNumber(result.Output, "Absolute upper-left Y"), ReportNumber(result.Output, "Width"),
                 ReportNumber(result.Output, "Height"));
}

QRect TXDesktop::FrameArea(const QString& window) const {
    // A reparenting window manager puts the window into its frame; the frame is the topmost window below the root
    // that holds it.
    const TToolResult tree = RunTool("xwininfo", {"-id", window, "-tree"}, environment_);
    if (!tree.Succeeded()) {
        return {};
    }
    const auto rootLine = QRegularExpression(R"(Root window id: (0x[0-9a-f]+))").match(tree.Output);
    const auto parentLine = QRegularExpression(R"(Parent window id: (0x[0-9a-f]+))").match(tree.Output);
    if (!rootLine.hasMatch() || !parentLine.hasMatch()) {
        return {};
    }
    if (rootLine.captured(1) == parentLine.captured(1)) {
        return ClientArea(window);
    }
    const QString parent = QString::number(parentLine.captured(1).toULongLong(nullptr, 16));
    return FrameArea(parent);
}

bool TXDesktop::Focus(const QString& window) const {
    const QRect area = ClientArea(window);
    if (area.isEmpty()) {
        return false;
    }
    // twm gives the focus to the window under the pointer; the explicit request covers a pointer that is already
    // there and so never enters the window. (The pointer is moved without xdotool's --sync, which waits for ever
    // when the pointer already stands on the spot, as it does when one centred window follows another.)
    const auto focused = [&] { return FocusedWindow() == window; };
    return Xdotool({"mousemove", QString::number(area.center().x()), QString::number(area.center().y())}) &&
           (PollUntil(focused, 1s) || (Xdotool({"windowfocus", window}) && PollUntil(focused, 5s)));
}

QString TXDesktop::FocusedWindow() const {
    return RunTool("xdotool", {"getwindowfocus"}, environment_).Output.trimmed();
}

bool TXDesktop::ClickAt(const QString& window, QPoint clientPoint) const {
    const QRect area = ClientArea(window);
    if (area.isEmpty()) {
        return false;
    }
    const QPoint point = area.topLeft() + clientPoint;
    return Xdotool({"mousemove", QString::number(point.x()), QString::number(point.y())}) && Xdotool({"click", "1"});
}

bool TXDesktop::Type(const QString& text) const {
    return Xdotool({"type", "--delay", "40", text});
}

bool TXDesktop::PressKey(const QString& keysym) const {
    return Xdotool({"key", keysym});
}

QImage TXDesktop::GrabScreen(const QString& path) const {
    if (!RunTool("import", {"-window", "root", "png:" + path}, environment_, 30s).Succeeded()) {
        return {};
    }
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

QString TXDesktop::Property(const QString& window, const QString& name) const {
    const TToolResult result = RunTool("xprop", {"-id", window, name}, environment_);
    return result.Succeeded() ? QuotedValue(result.Output) : QString();
}

bool TXDesktop::Xdotool(const QStringList& arguments) const {
    return RunTool("xdotool", arguments, environment_).Succeeded();
}
