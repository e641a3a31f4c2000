#include "dialogs/appmessagebox.h"

namespace {
AppMessageBox::Handler &handler()
{
    static AppMessageBox::Handler h;
    return h;
}
} // namespace

QMessageBox::StandardButton AppMessageBox::show(const Request &request)
{
    if (handler())
        return handler()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons);
    // File names in messages are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton AppMessageBox::information(const QString &title, const QString &text)
{
    return show({QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok});
}

QMessageBox::StandardButton AppMessageBox::warning(const QString &title, const QString &text)
{
    return show({QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok});
}

QMessageBox::StandardButton AppMessageBox::critical(const QString &title, const QString &text)
{
    return show({QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok});
}

QMessageBox::StandardButton AppMessageBox::question(const QString &title, const QString &text,
                                                    QMessageBox::StandardButton defaultButton)
{
    return show({QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, defaultButton});
}

void AppMessageBox::setHandler(Handler h)
{
    handler() = std::move(h);
}
