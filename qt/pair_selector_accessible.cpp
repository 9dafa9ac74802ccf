// What assistive technology is told about the program's drop-down lists.
#include "qt/pair_selector_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>

namespace {

QAccessibleInterface* MakePairSelectorAccessible(const QString& className, QObject* object) {
    auto* list = qobject_cast<QComboBox*>(object);
    // Taken whether or not the list has its name yet: Qt keeps the interface it first makes for a widget, and a
    // list may be asked for one while it is being filled.
    if (!list || className != QLatin1String("QComboBox")) {
        return nullptr;
    }
    return new TPairSelectorAccessible(list);
}

} // namespace

TPairSelectorAccessible::TPairSelectorAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

QString TPairSelectorAccessible::text(QAccessible::Text type) const {
    // Without a name of its own the list is named by its entry, as Qt's own does.
    if (type == QAccessible::Value || (type == QAccessible::Name && List()->accessibleName().isEmpty())) {
        return List()->currentText();
    }
    return QAccessibleWidget::text(type);
}

QAccessible::State TPairSelectorAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = List()->view()->isVisible();
    return state;
}

int TPairSelectorAccessible::childCount() const {
    return 1;
}

QAccessibleInterface* TPairSelectorAccessible::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
}

int TPairSelectorAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && child->object() == List()->view() ? 0 : -1;
}

QStringList TPairSelectorAccessible::actionNames() const {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

void TPairSelectorAccessible::doAction(const QString& actionName) {
    if (actionName == showMenuAction()) {
        List()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QComboBox* TPairSelectorAccessible::List() const {
    return static_cast<QComboBox*>(object());
}

void InstallPairSelectorAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(&MakePairSelectorAccessible);
        return true;
    }();
    (void)installed;
}
