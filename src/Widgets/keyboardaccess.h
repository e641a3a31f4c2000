#pragma once

#include <QList>
#include <Qt>

class QAbstractButton;
class QWidget;

// Buttons outside dialogs: Tab reaches them, and Space and Enter press them (a dialog's buttons
// take Enter by themselves).
namespace KeyboardAccess {
// `policy` is Qt::TabFocus for image-only buttons, so that a click leaves the focus where it was.
void makeKeyboardButton(QAbstractButton *button, Qt::FocusPolicy policy = Qt::StrongFocus);
// Tab visits `widgets` in this order (null entries are skipped).
void chainTabOrder(const QList<QWidget *> &widgets);
} // namespace KeyboardAccess
