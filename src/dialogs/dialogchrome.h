#pragma once

#include <QCoreApplication>
#include <QString>

class QBoxLayout;
class QDialog;
class QVBoxLayout;

// Our frameless dialog look: the shared background, a white title and a close button in the
// navy band, the buttons in the bottom band. The close button rejects.
class DialogChrome
{
    Q_DECLARE_TR_FUNCTIONS(DialogChrome)
public:
    // Lays the dialog out; the returned layout takes the dialog's body.
    static QVBoxLayout *install(QDialog *dialog, const QString &title, QBoxLayout *buttons);
};
