#pragma once

#include <QCoreApplication>
#include <QString>

// Tells the user, once, that the media engine module could not be loaded: without it nothing
// can be probed, previewed or converted, and each of those would otherwise fail without saying
// why.
class EngineLoadNotice
{
    Q_DECLARE_TR_FUNCTIONS(EngineLoadNotice)

public:
    // From here on a failed load shows the message (on the GUI thread, whichever thread found it).
    static void install();
    static QString text(const QString &reason);
};
