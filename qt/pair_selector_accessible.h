// What assistive technology is told about the program's drop-down lists: the name each was given, and the chosen
// entry as its value.
#pragma once

#include <QAccessibleWidget>

class QComboBox;

// A drop-down list under its own name. Qt names a list on Linux by its chosen entry and leaves the name to a label
// beside it; the pair selector has no such label, so here the accessible name stays the name it was given and the
// entry is the value. A list without a name is named by its entry. The open list is its one child, as in Qt's own.
class TPairSelectorAccessible : public QAccessibleWidget {
public:
    explicit TPairSelectorAccessible(QComboBox* list);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* List() const;
};

// Lets Qt make a TPairSelectorAccessible for every drop-down list; installing it more than once changes nothing.
void InstallPairSelectorAccessible();
