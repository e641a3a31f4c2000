#pragma once

#include <QLineEdit>

// The read-only field that shows the current profile and asks for the profile menu on a click,
// on Space, Enter, Alt+Down or F4, and on a screen reader's press (it is a picker to them).
class ProfileEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ProfileEdit(QWidget *parent = nullptr);
    // The menu it opens, which screen readers then find as its child.
    void setPopup(QWidget *popup);

signals:
    void showPopupMenu();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};
