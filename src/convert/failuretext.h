#pragma once

#include "mediaengine/jobfailure.h"

#include <QCoreApplication>
#include <QString>

// A job's failure in words the user can act on: what is wrong and with which file, folder or
// value. The window shows it under "Convert Failed." and the command line after "failed:".
class FailureText
{
    Q_DECLARE_TR_FUNCTIONS(FailureText)
public:
    static QString of(const JobFailure &failure);
    // What a finished job could not save, shown under "Convert Finished." and after "finished";
    // empty when nothing.
    static QString of(const JobWarning &warning);
};
