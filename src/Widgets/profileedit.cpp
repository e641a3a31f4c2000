#include "Widgets/profileedit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
// Screen readers see a combo box whose value is the profile and whose press opens the menu.
class ProfileEditAccessible : public QAccessibleWidget
{
public:
    explicit ProfileEditAccessible(ProfileEdit *edit) : QAccessibleWidget(edit, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        // The chosen profile, for readers that say a picker's value and for those that say its
        // description.
        if (t == QAccessible::Value || t == QAccessible::Description)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction() || name == showMenuAction()) {
            if (edit()->isEnabled())
                emit edit()->showPopupMenu();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    ProfileEdit *edit() const { return static_cast<ProfileEdit *>(widget()); }
};

QAccessibleInterface *profileEditAccessible(const QString &, QObject *object)
{
    if (auto *edit = qobject_cast<ProfileEdit *>(object))
        return new ProfileEditAccessible(edit);
    return nullptr;
}
} // namespace

ProfileEdit::ProfileEdit(QWidget *parent) : QLineEdit(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(profileEditAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setReadOnly(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("background: url(:/images/xiala1.png); background-repeat: repeat-y; "
                                 "background-position: right;"));
}

void ProfileEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled())
        emit showPopupMenu();
}

void ProfileEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool opens = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
                       key == Qt::Key_F4 || (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    if (opens && isEnabled()) {
        emit showPopupMenu();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
