#include "Widgets/profileedit.h"

#include "Widgets/popupaccess.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
// Screen readers see a combo box whose value is the profile, whose press opens the menu and
// whose child is the menu.
class ProfileEditAccessible : public PopupOwnerAccessible
{
public:
    explicit ProfileEditAccessible(ProfileEdit *edit) : PopupOwnerAccessible(edit, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        // The chosen profile, for readers that say a picker's value and for those that say its
        // description.
        if (t == QAccessible::Value || t == QAccessible::Description)
            return edit()->text();
        return PopupOwnerAccessible::text(t);
    }

protected:
    void open() override { emit edit()->showPopupMenu(); }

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

void ProfileEdit::setPopup(QWidget *popup)
{
    PopupAccess::attach(this, popup);
}

void ProfileEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled())
        emit showPopupMenu();
}

void ProfileEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // A picker, not a text to replace: Tab does not select its text.
    deselect();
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
