#pragma once

#include <QAccessibleWidget>

class QWidget;

// Qt leaves pop-up windows out of the tree that screen readers walk. A control that opens one
// (the profile field, the Add drop-down, the player's snapshot options) shows it as its child, as
// a combo box shows its list, and offers press and show-menu actions.
namespace PopupAccess {
// Makes `popup` the accessible child of the button `owner`.
void attach(QWidget *owner, QWidget *popup);
} // namespace PopupAccess

class PopupOwnerAccessible : public QAccessibleWidget
{
public:
    PopupOwnerAccessible(QWidget *owner, QAccessible::Role role);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &name) override;

protected:
    QWidget *popup() const;
    // What a press does: opens the pop-up.
    virtual void open();
};
