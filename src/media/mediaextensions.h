#pragma once

#include <QString>
#include <QStringList>

// The media files the program takes, by name.
class MediaExtensions
{
public:
    // ".m4v", ".avi", ... in the order the list names them.
    static const QStringList &suffixes();
    // A case-insensitive suffix test: ".ts" also passes "x.mts".
    static bool isSupported(const QString &path);
    // The open-files dialog's filter.
    static QString fileDialogFilter();
};
