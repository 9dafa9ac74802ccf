// The signal window's context menu.
#include "qt/signal_window_menu.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QWidget>

// Turns the command table into menu actions and keeps each paired with its command, so that a
// click reports the command and SetChecked can find the action to mark.
TSignalWindowMenu::TSignalWindowMenu(QWidget& window, std::function<void(TSignalCommand)> chosen)
    : QObject(&window), menu_(new QMenu(&window)) {
    menu_->setObjectName(QStringLiteral("SignalWindowMenu"));
    for (const TCommandLayout& entry : SignalWindowCommands()) {
        QAction* action = menu_->addAction(QString::fromStdU16String(std::u16string(entry.Text)));
        action->setCheckable(entry.Checkable);
        const TSignalCommand command = entry.Command;
        connect(action, &QAction::triggered, this, [action, command, chosen](bool checked) {
            // Undoes the toggle the click made: the flow sets the mark it decides on.
            if (action->isCheckable()) {
                const QSignalBlocker quiet(action);
                // Qt toggles before it emits triggered: a click on an unmarked entry arrives with
                // `checked` true, so false is put back.
                action->setChecked(!checked);
            }
            // Called last, so that a mark set during this call is not overwritten by the restoring
            // above.
            chosen(command);
        });
        actions_.emplace_back(command, action);
    }
}

TSignalWindowMenu::~TSignalWindowMenu() = default;

void TSignalWindowMenu::SetChecked(TSignalCommand command, bool checked) {
    // A command that has no entry in the menu is ignored.
    if (QAction* action = ActionOf(command)) {
        action->setChecked(checked);
    }
}

void TSignalWindowMenu::PopUp(const QPoint& globalPosition) {
    menu_->popup(globalPosition);
}

QAction* TSignalWindowMenu::ActionOf(TSignalCommand command) const {
    for (const auto& [which, action] : actions_) {
        if (which == command) {
            return action;
        }
    }
    return nullptr;
}
