#pragma once

#include <QString>
#include <QStringList>
#include <QThread>

class QComboBox;

// Scans the installed font families once, in the background, keeping those whose font file
// can be found.
class InitFontThread : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;

protected:
    void run() override;
};

// Creates and starts the one font scan, unless it exists already.
void startFontScan();

// Appends every scanned family to `combo`, waiting for the scan first if it still runs.
void fillFontFamilies(QComboBox *combo);

// The scanned families (waits like fillFontFamilies).
QStringList scannedFontFamilies();

// Full path of the font file of `family`, or an empty text.
QString fontFileForFamily(const QString &family);

// The file to use when a family has no file of its own.
QString fallbackFontFile();
