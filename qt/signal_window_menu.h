// The signal window's context menu.
#pragma once

#include "flow/signal_commands.h"

#include <QObject>
#include <QPoint>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// The menu of the signal window's commands, in the order and with the texts of SignalWindowCommands. Choosing an
// entry calls `chosen`; a checkable entry's mark changes only through SetChecked, so that it shows what the flow
// decided rather than what the click toggled.
class TSignalWindowMenu : public QObject {
    Q_OBJECT

public:
    TSignalWindowMenu(QWidget& window, std::function<void(TSignalCommand)> chosen);
    ~TSignalWindowMenu() override;

    void SetChecked(TSignalCommand command, bool checked);

    // Shows the menu at a point of the screen and returns at once.
    void PopUp(const QPoint& globalPosition);

    QMenu& Menu() { return *menu_; }

private:
    QAction* ActionOf(TSignalCommand command) const;

    QMenu* menu_;
    std::vector<std::pair<TSignalCommand, QAction*>> actions_;
};
