/*
 * Sends colour requests to the stored handler when one is set, otherwise to Qt's colour chooser;
 * the handler is a function-local static.
 */
#include "dialogs/appcolordialog.h"

#include <QColorDialog>

namespace {
AppColorDialog::Handler &handler()
{
    static AppColorDialog::Handler h;
    return h;
}
} // namespace

QColor AppColorDialog::getColor(const QColor &initial, QWidget *parent)
{
    if (handler())
        return handler()(initial);
    return QColorDialog::getColor(initial, parent);
}

void AppColorDialog::setHandler(Handler h)
{
    handler() = std::move(h);
}
