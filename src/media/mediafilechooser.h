#pragma once

#include <QStringList>

class QWidget;

// What the add-file and add-folder commands hand to the media list.
class MediaFileChooser
{
public:
    // The files picked in the open-files dialog; empty when cancelled.
    static QStringList chooseFiles(QWidget *parent);
    // The files directly inside the folder picked in the choose-folder dialog, by name.
    static QStringList chooseFolderFiles(QWidget *parent);
    // The files directly inside `folder` (no subfolders, no hidden entries), by name.
    static QStringList filesOfFolder(const QString &folder);
};
