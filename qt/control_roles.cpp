// The roles assistive technology is told for the windows' plain widgets.
#include "qt/control_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QWidget>

namespace {

// Labels, lists and scroll areas are frames too, and so is the drop-down's popup; only a frame of no other class
// is a plain panel.
bool IsPlainPanel(const QString& className, QObject* object) {
    return className == QLatin1String("QFrame") && object->metaObject() == &QFrame::staticMetaObject;
}

// Asked with "QWidget" only for widgets of classes Qt has no description of, such as the signal window.
bool IsPlainWindow(const QString& className, QWidget* widget) {
    return className == QLatin1String("QWidget") && widget->isWindow();
}

QAccessibleInterface* MakeControlAccessible(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (IsPlainPanel(className, object)) {
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    }
    // A picture control: Qt has no description of its class.
    if (className == QLatin1String("TPictureView")) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (IsPlainWindow(className, widget)) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void InstallControlRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(&MakeControlAccessible);
        return true;
    }();
    (void)installed;
}
