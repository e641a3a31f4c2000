#include "Widgets/mainwindow.h"
#include "app/fontservices.h"
#include "app/languages.h"
#include "testenvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void secondInstanceBringsBackTheFirst()
    {
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(TC_INSTANCE_PROBE, {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(first.canReadLine() || first.waitForReadyRead(100), 60000);
        QCOMPARE(first.readLine().trimmed(), QByteArray("hidden"));

        QProcess second;
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(TC_PROGRAM, {});
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(static_cast<signed char>(second.exitCode()), static_cast<signed char>(-1));

        QTRY_VERIFY_WITH_TIMEOUT(first.canReadLine() || first.waitForReadyRead(100), 30000);
        QCOMPARE(first.readLine().trimmed(), QByteArray("shown"));
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitCode(), 7);
    }

    void availableLanguages_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("no folder") << QStringList() << QStringList();
        QTest::newRow("empty folder") << QStringList({"<folder>"}) << QStringList();
        QTest::newRow("one") << QStringList({"videoconverter_de.qm"}) << QStringList({"de"});
        QTest::newRow("several and strangers")
            << QStringList({"videoconverter_de.qm", "videoconverter_zh_CN.qm", "videoconverter_fr.qm",
                            "readme.txt", "player_it.qm", "videoconverter_es.ts",
                            "<dir>videoconverter_xx.qm"})
            << QStringList({"de", "fr", "zh_CN"});
    }

    void availableLanguages()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, codes);
        QTemporaryDir program;
        for (const QString &name : files) {
            if (name == "<folder>") {
                QDir(program.path()).mkpath("languages");
            } else if (name.startsWith("<dir>")) {
                QDir(program.path()).mkpath("languages/" + name.mid(5));
            } else {
                QDir(program.path()).mkpath("languages");
                QFile file(program.path() + "/languages/" + name);
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        QStringList found = availableLanguagesIn(program.path());
        found.sort();
        QCOMPARE(found, codes);
    }

    void translationBesideTheProgram()
    {
        QCOMPARE(translationFilePath("de"),
                 QCoreApplication::applicationDirPath() + "/languages/videoconverter_de.qm");
    }

    void shippedTranslationLoads()
    {
        QTranslator translator;
        QVERIFY(translator.load(tc::binDir() + "/languages/videoconverter_de.qm"));
        QCOMPARE(translator.translate("LoadVideoFilesProgressDialog", "Error"), QString("Fehler"));
        QVERIFY(availableLanguagesIn(tc::binDir()).contains("de"));
    }

    void fontScanFillsCombo()
    {
        startFontScan();
        QComboBox combo;
        combo.addItem("first");
        fillFontFamilies(&combo);
        QVERIFY(combo.count() > 1);
        QCOMPARE(combo.itemText(0), QString("first"));
        QStringList families;
        for (int i = 1; i < combo.count(); ++i)
            families << combo.itemText(i);
        QVERIFY(families.contains("DejaVu Sans"));
        for (const QString &family : families.mid(0, 20))
            QVERIFY2(!fontFileForFamily(family).isEmpty(), qPrintable(family));
        QVERIFY(!fontFileForFamily("DejaVu Sans").isEmpty());
        QVERIFY(fontFileForFamily("No Such Family 4711").isEmpty());
    }

    void mainWindowIsFramelessAndCentred()
    {
        MainWindow window;
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window.windowTitle(), QString("Tarvane Corvalis"));
        // At least 800x600, more when the panels need it.
        QVERIFY(window.width() >= 800 && window.height() >= 600);
        QCOMPARE(window.size(), QSize(800, 600).expandedTo(window.minimumSizeHint()));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        for (int round = 0; round < 2; ++round) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.geometry().center(), area.center());
            window.hide();
            window.move(0, 0);
        }
    }
};

TC_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
