#pragma once

#include <QDialog>
#include <QString>

// The product's name, version and credits, with a way to start the updater.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

    // The folder whose "update/update" is started; the program's own by default.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    // The version of this build, the only one the program shows.
    static QString version();

public slots:
    void onCheckForUpdate();

private:
    QString m_programFolder;
};
