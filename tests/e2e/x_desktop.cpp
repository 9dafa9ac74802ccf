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

XDesktop::XDesktop(QProcessEnvironment environment) : environment_(std::move(environment)) {}

QStringList XDesktop::visibleWindows(const QString& titlePattern) const {
    const ToolResult result = RunTool("xdotool", {"search", "--onlyvisible", "--name", titlePattern}, environment_);
    return result.output.split('\n', Qt::SkipEmptyParts);
}

std::optional<QString> XDesktop::waitForWindow(const QString& titlePattern, std::chrono::milliseconds timeout) const {
    QStringList found;
    const bool appeared = PollUntil(
        [&] {
            found = visibleWindows(titlePattern);
            return found.size() == 1;
        },
        timeout, 150ms);
    return appeared ? std::optional<QString>(found.front()) : std::nullopt;
}

bool XDesktop::waitForNoWindow(const QString& titlePattern, std::chrono::milliseconds timeout) const {
    return PollUntil([&] { return visibleWindows(titlePattern).isEmpty(); }, timeout, 150ms);
}

QString XDesktop::netWmName(const QString& window) const {
    return property(window, "_NET_WM_NAME");
}

QString XDesktop::wmName(const QString& window) const {
    return property(window, "WM_NAME");
}

QStringList XDesktop::wmClass(const QString& window) const {
    // WM_CLASS(STRING) = "varnolite", "varnolite"
    const ToolResult result = RunTool("xprop", {"-id", window, "WM_CLASS"}, environment_);
    QStringList names;
    for (const auto& match : QRegularExpression(R"re("([^"]*)")re").globalMatch(result.output)) {
        names << match.captured(1);
    }
    return names;
}

QList<QSize> XDesktop::iconSizes(const QString& window) const {
    // xprop draws each icon after a line such as "	Icon (16 x 16):".
    const ToolResult result = RunTool("xprop", {"-id", window, "_NET_WM_ICON"}, environment_);
    QList<QSize> sizes;
    for (const auto& match : QRegularExpression(R"(Icon \((\d+) x (\d+)\):)").globalMatch(result.output)) {
        sizes << QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return sizes;
}

QRect XDesktop::clientArea(const QString& window) const {
    const ToolResult result = RunTool("xwininfo", {"-id", window}, environment_);
    if (!result.succeeded()) {
        return {};
    }
    return QRect(ReportNumber(result.output, "Absolute upper-left X"),
                 ReportNumber(result.output, "Absolute upper-left Y"), ReportNumber(result.output, "Width"),
                 ReportNumber(result.output, "Height"));
}

bool XDesktop::focus(const QString& window) const {
    const QRect area = clientArea(window);
    if (area.isEmpty()) {
        return false;
    }
    // twm gives the focus to the window under the pointer; the explicit request covers a pointer that is already
    // there and so never enters the window. (The pointer is moved without xdotool's --sync, which waits for ever
    // when the pointer already stands on the spot, as it does when one centred window follows another.)
    const auto focused = [&] { return focusedWindow() == window; };
    return xdotool({"mousemove", QString::number(area.center().x()), QString::number(area.center().y())}) &&
           (PollUntil(focused, 1s) || (xdotool({"windowfocus", window}) && PollUntil(focused, 5s)));
}

QString XDesktop::focusedWindow() const {
    return RunTool("xdotool", {"getwindowfocus"}, environment_).output.trimmed();
}

bool XDesktop::clickAt(const QString& window, QPoint clientPoint) const {
    const QRect area = clientArea(window);
    if (area.isEmpty()) {
        return false;
    }
    const QPoint point = area.topLeft() + clientPoint;
    return xdotool({"mousemove", QString::number(point.x()), QString::number(point.y())}) && xdotool({"click", "1"});
}

bool XDesktop::type(const QString& text) const {
    return xdotool({"type", "--delay", "40", text});
}

bool XDesktop::pressKey(const QString& keysym) const {
    return xdotool({"key", keysym});
}

QImage XDesktop::grabScreen(const QString& path) const {
    if (!RunTool("import", {"-window", "root", "png:" + path}, environment_, 30s).succeeded()) {
        return {};
    }
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

QString XDesktop::property(const QString& window, const QString& name) const {
    const ToolResult result = RunTool("xprop", {"-id", window, name}, environment_);
    return result.succeeded() ? QuotedValue(result.output) : QString();
}

bool XDesktop::xdotool(const QStringList& arguments) const {
    return RunTool("xdotool", arguments, environment_).succeeded();
}
