#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Every file and folder chooser the program opens goes through here, so that tests can supply
// what the user picks. The program opens the real choosers.
class AppFileDialog
{
public:
    enum class Kind
    {
        OpenFiles,
        OpenFile,
        SaveFile,
        Folder
    };
    struct Request
    {
        Kind kind = Kind::OpenFiles;
        QString caption;
        QString directory;
        QString filter;
    };
    // The paths chosen; empty when the chooser was cancelled.
    using Handler = std::function<QStringList(const Request &)>;

    static QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &directory,
                                        const QString &filter);
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                                   const QString &filter);
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                                   const QString &filter);
    static QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory);

    // Replaces the real choosers (tests); an empty handler brings them back.
    static void setHandler(Handler handler);
};
