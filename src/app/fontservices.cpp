#include "app/fontservices.h"

#include "platform/fontlocator.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>

namespace {
// Written by the scan thread only; read on the main thread only after wait() on it, which is
// what makes the list visible there.
struct FontScanState
{
    InitFontThread *thread = nullptr;
    QStringList families;
    bool finished = false;
};

FontScanState &scanState()
{
    static FontScanState state;
    return state;
}

void waitForScan()
{
    FontScanState &state = scanState();
    if (!state.thread)
        startFontScan();
    state.thread->wait();
}
} // namespace

void InitFontThread::run()
{
    FontScanState &state = scanState();
    if (state.finished)
        return;
    state.families.clear();
    const QStringList families = QFontDatabase::families(QFontDatabase::Any);
    for (const QString &family : families) {
        const QString file = fontFileForFamily(family);
        if (!file.isEmpty() && QFileInfo::exists(file))
            state.families.append(family);
    }
    state.finished = true;
}

void startFontScan()
{
    FontScanState &state = scanState();
    if (state.thread)
        return;
    // Lives until the process ends, like the list it fills.
    state.thread = new InitFontThread;
    state.thread->start();
}

QStringList scannedFontFamilies()
{
    waitForScan();
    return scanState().families;
}

void fillFontFamilies(QComboBox *combo)
{
    combo->addItems(scannedFontFamilies());
}

QString fontFileForFamily(const QString &family)
{
    return FontLocator::fileForFamily(family);
}

QString fallbackFontFile()
{
    return FontLocator::fallbackFontFile();
}
