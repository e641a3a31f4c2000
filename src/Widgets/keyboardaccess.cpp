/*
 * Gives buttons keyboard access: one shared event filter turns Return and Enter on a button into a
 * click, and tab order is chained through a list of widgets in sequence.
 */
#include "Widgets/keyboardaccess.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {
class EnterPresses : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *button = qobject_cast<QAbstractButton *>(watched);
        // Only Return and Enter on a button are taken here; every other key, Space among them,
        // reaches the button as usual.
        if (!button || (key != Qt::Key_Return && key != Qt::Key_Enter))
            return false;
        if (button->isEnabled())
            button->click();
        // The key is consumed even on a disabled button, so it never travels on to a parent.
        return true;
    }
};

EnterPresses *enterPresses()
{
    // Buttons of every window share it; it outlives them all.
    static EnterPresses filter;
    return &filter;
}
} // namespace

void KeyboardAccess::makeKeyboardButton(QAbstractButton *button, Qt::FocusPolicy policy)
{
    button->setFocusPolicy(policy);
    button->installEventFilter(enterPresses());
}

void KeyboardAccess::chainTabOrder(const QList<QWidget *> &widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *widget : widgets) {
        if (!widget)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}
