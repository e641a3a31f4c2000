#include "Widgets/clickabletoggles.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QPushButton>
#include <QToolButton>

namespace {
class ToggleButtonAccessible : public QAccessibleWidget
{
public:
    explicit ToggleButtonAccessible(QAbstractButton *button) : QAccessibleWidget(button, QAccessible::Button)
    {}

    // Asked each time: a button may become a switch after it was first seen.
    QAccessible::Role role() const override
    {
        return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QString text(QAccessible::Text kind) const override
    {
        QString value = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && value.isEmpty())
            value = button()->text();
        return value;
    }

    QAccessible::State state() const override
    {
        QAccessible::State current = QAccessibleWidget::state();
        current.checkable = button()->isCheckable();
        current.checked = button()->isChecked();
        current.pressed = button()->isDown();
        return current;
    }

    QStringList actionNames() const override
    {
        return QStringList{button()->isCheckable() ? toggleAction() : pressAction()} +
               QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (name == toggleAction() || name == pressAction()) {
            // As Qt's own press does: the click comes after the call has been answered, so
            // that a button whose click closes its window is not gone while it answers.
            if (button()->isEnabled())
                button()->animateClick();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *toggleButtons(const QString &, QObject *object)
{
    // Buttons that open a menu keep Qt's own interface and its "show menu".
    auto *push = qobject_cast<QPushButton *>(object);
    auto *tool = qobject_cast<QToolButton *>(object);
    QAbstractButton *button = push ? static_cast<QAbstractButton *>(push) : tool;
    if (!button || (push && push->menu()) || (tool && tool->menu()))
        return nullptr;
    // Qt's accessibility cache owns the interface and deletes it with the button.
    return new ToggleButtonAccessible(button);
}
} // namespace

namespace ClickableToggles {
void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(toggleButtons);
}
} // namespace ClickableToggles
