/*
 * Tests the platform helpers: FontLocator looks up font files by family name and style,
 * OpticalDrives lists drives from a system tree and a device directory, and Elevation never asks
 * for extra rights on Linux. The drive test builds a fake tree in a temporary directory, so its
 * result does not depend on the machine.
 */
#include "platform/elevation.h"
#include "platform/fontlocator.h"
#include "platform/opticaldrives.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Creates any missing parent directories, then writes the data. A failing QVERIFY returns only
// from this helper, not from the test.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}
} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void fontFiles_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("found");
        QTest::newRow("installed") << "DejaVu Sans" << true;
        // Case is ignored, but the whole name must match: a prefix of an installed family is not
        // found.
        QTest::newRow("other case") << "dejavu sans" << true;
        QTest::newRow("unknown") << "No Such Family 4711" << false;
        QTest::newRow("prefix of an installed family") << "DejaVu" << false;
        QTest::newRow("empty") << "" << false;
    }

    void fontFiles()
    {
        QFETCH(QString, family);
        QFETCH(bool, found);
        const QString file = FontLocator::fileForFamily(family);
        QCOMPARE(!file.isEmpty(), found);
        if (found)
            QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
    }

    void fallbackFontExists() { QVERIFY(QFileInfo(FontLocator::fallbackFontFile()).isFile()); }

    // The style asked for picks the family's face of that style: what the watermark draws with.
    void fontFileOfAStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("file");
        // Style numbers pick the face files: 0 regular, 1 bold, 2 oblique.
        QTest::newRow("regular") << 0 << "DejaVuSans.ttf";
        QTest::newRow("bold") << 1 << "DejaVuSans-Bold.ttf";
        QTest::newRow("italic") << 2 << "DejaVuSans-Oblique.ttf";
    }

    void fontFileOfAStyle()
    {
        QFETCH(int, style);
        QFETCH(QString, file);
        QCOMPARE(QFileInfo(FontLocator::fileForFamily("DejaVu Sans", style)).fileName(), file);
    }

    void opticalDrivesFromTheSystemTree()
    {
        QTemporaryDir root;
        const QString sys = root.path() + "/sys/block";
        const QString dev = root.path() + "/dev";
        // Each block entry gets a device/type file; the entries holding 5 are the ones expected in
        // the result, and sda, holding 0, is not.
        writeFile(sys + "/sr0/device/type", "5\n");
        writeFile(sys + "/sr10/device/type", "5\n");
        writeFile(sys + "/sr2/device/type", "5\n");
        writeFile(sys + "/sda/device/type", "0\n");
        writeFile(sys + "/sr3/device/type", "5\n"); // no device node: not usable
        // loop0 has no device/type file at all.
        QDir(sys).mkpath("loop0");
        // Device nodes are empty files; sr3 deliberately gets none.
        for (const char *node : {"sr0", "sr2", "sr10", "sda", "loop0"})
            writeFile(dev + '/' + node, "");
        // The order is numeric: sr2 comes before sr10, unlike plain string order.
        QCOMPARE(OpticalDrives::listFrom(sys, dev), QStringList({dev + "/sr0", dev + "/sr2", dev + "/sr10"}));
        // A system tree that does not exist gives an empty list.
        QCOMPARE(OpticalDrives::listFrom(root.path() + "/none", dev), QStringList());
    }

    void realDrivesAreDevices()
    {
        for (const QString &drive : OpticalDrives::list())
            QVERIFY2(drive.startsWith("/dev/") && QFileInfo::exists(drive), qPrintable(drive));
    }

    void noElevationOnLinux() { QVERIFY(!Elevation::needsElevation()); }
};

TC_TEST_CORE_MAIN(TestPlatform)
#include "tst_platform.moc"
