#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>

#include <functional>

// Every message box the program shows goes through here, so that what the user would read can
// be seen and answered by tests. The program shows real boxes.
class AppMessageBox
{
public:
    struct Request
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // Texts of our own for standard buttons ("Open Folder" on Open).
        QMap<QMessageBox::StandardButton, QString> buttonTexts;
    };
    using Handler = std::function<QMessageBox::StandardButton(const Request &)>;

    // Shows the box (without parent, as all of the program's boxes are) and returns the answer.
    static QMessageBox::StandardButton show(const Request &request);

    static QMessageBox::StandardButton information(const QString &title, const QString &text);
    static QMessageBox::StandardButton warning(const QString &title, const QString &text);
    static QMessageBox::StandardButton critical(const QString &title, const QString &text);
    // Yes and No; returns the button chosen.
    static QMessageBox::StandardButton question(const QString &title, const QString &text,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::No);

    // Our own picture for a box's icon (":/images/dialogs/messagebox/…"); empty for NoIcon.
    static QString iconPath(QMessageBox::Icon icon);

    // Replaces the real boxes (tests); an empty handler brings them back.
    static void setHandler(Handler handler);
};
