/*
 * Builds and runs message boxes from a Request. A set handler answers instead of any box;
 * otherwise a parentless QMessageBox runs modally and its result is returned. The four shortcuts
 * fill in the icon, buttons and default. show swaps the icon for a resource picture, strips button
 * glyphs and applies any custom button texts.
 */
#include "dialogs/appmessagebox.h"

#include <QAbstractButton>
#include <QIcon>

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
    // Drawn in our style instead of the platform's stock glyphs; the @2x file serves 200 %.
    const QString picture = iconPath(request.icon);
    if (!picture.isEmpty())
        box.setIconPixmap(QIcon(picture).pixmap(QSize(32, 32), box.devicePixelRatioF()));
    // Plain text buttons, without the platform's stock glyphs beside them.
    for (QAbstractButton *button : box.buttons())
        button->setIcon(QIcon());
    // Texts for buttons that are not in request.buttons are skipped, because box.button returns
    // null for them. The accessible name follows the new text so that screen readers announce it.
    for (auto it = request.buttonTexts.cbegin(); it != request.buttonTexts.cend(); ++it) {
        if (QAbstractButton *button = box.button(it.key())) {
            button->setText(it.value());
            button->setAccessibleName(it.value());
        }
    }
    // NoButton leaves the choice of default to QMessageBox. The shortcuts always pass Ok or the
    // caller's button.
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    // For a box with only standard buttons, exec returns the clicked button's value, cast back to
    // the enum here.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton AppMessageBox::information(const QString &title, const QString &text)
{
    return show({QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok, {}});
}

QMessageBox::StandardButton AppMessageBox::warning(const QString &title, const QString &text)
{
    return show({QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok, {}});
}

QMessageBox::StandardButton AppMessageBox::critical(const QString &title, const QString &text)
{
    return show({QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok, {}});
}

QMessageBox::StandardButton AppMessageBox::question(const QString &title, const QString &text,
                                                    QMessageBox::StandardButton defaultButton)
{
    return show({QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, defaultButton, {}});
}

// An empty path makes show skip setIconPixmap, so a NoIcon box gets no picture.
QString AppMessageBox::iconPath(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Information:
        return QStringLiteral(":/images/dialogs/messagebox/information.png");
    case QMessageBox::Warning:
        return QStringLiteral(":/images/dialogs/messagebox/warning.png");
    case QMessageBox::Critical:
        return QStringLiteral(":/images/dialogs/messagebox/critical.png");
    case QMessageBox::Question:
        return QStringLiteral(":/images/dialogs/messagebox/question.png");
    case QMessageBox::NoIcon:
        break;
    }
    return {};
}

void AppMessageBox::setHandler(Handler h)
{
    handler() = std::move(h);
}
