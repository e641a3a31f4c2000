/*
 * Checks the documentation files under TC_RESOURCES against the converter program at TC_CONVERT.
 * The manual pages must render with man without warnings, and every option that --help lists must
 * appear in the manual page, in the bash completion script and in what that script offers.
 * Completion of option values and the guide's pictures and in-page links are checked too. The
 * helpers run external programs with QProcess and return their exit code and their decoded output.
 */
#include "testenvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

QString resource(const QString &path)
{
    // TC_RESOURCES is a string literal that is joined to "/" at compile time.
    return QStringLiteral(TC_RESOURCES "/") + path;
}

QString readText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty string, which makes the content checks built
    // on it fail.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Result
{
    // -1 remains when the program does not finish within the wait or ends abnormally.
    int exitCode = -1;
    QString out;
    QString err;
};

Result run(const QString &program, const QStringList &arguments,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Result result;
    // This waits up to 60 s. A program that times out or never starts yields -1 and empty output.
    if (!process.waitForFinished(60000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// What bash completion offers for the words typed so far (the last one being completed).
QStringList complete(const QStringList &words)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The converter's directory is put first on PATH, so the script's completion function finds
    // that build when it looks the converter up by name.
    environment.insert("PATH", QFileInfo(TC_CONVERT).absolutePath() + ":" + environment.value("PATH"));
    QString array;
    // Each word is single-quoted. For example, {"tarvane-convert", "--"} becomes COMP_WORDS=(
    // 'tarvane-convert' '--') with COMP_CWORD=1, the index of the last word.
    for (const QString &word : words)
        array += " '" + word + "'";
    const QString script = "source '" + resource("completion/tarvane-convert") + "'; COMP_WORDS=(" + array +
                           "); COMP_CWORD=" + QString::number(words.size() - 1) +
                           "; _tarvane_convert; printf '%s\\n' \"${COMPREPLY[@]}\"";
    // `printf` writes one offer per line. `SkipEmptyParts` drops the trailing break, and also the
    // blank line printed when nothing is offered.
    return run("bash", {"-c", script}, environment).out.split('\n', Qt::SkipEmptyParts);
}

// The converter's options as its --help lists them.
QStringList converterOptions()
{
    QStringList options;
    // Only lines that start with exactly two spaces and an option count, and group 1 captures the
    // option, such as "--profile".
    static const QRegularExpression line(QStringLiteral("^  (--[a-z-]+)"));
    for (const QString &text : run(TC_CONVERT, {"--help"}).out.split('\n')) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch())
            options << match.captured(1);
    }
    return options;
}

} // namespace

class TestDocs : public QObject
{
    Q_OBJECT
private slots:
    void manualPagesRenderWithoutWarnings_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("converter") << "man/tarvane-convert.1";
        QTest::newRow("window") << "man/tarvane-corvalis.1";
    }

    void manualPagesRenderWithoutWarnings()
    {
        QFETCH(QString, page);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("MANWIDTH", "80");
        environment.insert("MAN_KEEP_FORMATTING", "");
        // `-l` renders the local page file, and `--warnings` sends the formatter's warnings to
        // stderr, which must stay empty. With MANWIDTH at 80, no output line may be longer than 80
        // characters.
        const Result shown = run("man", {"--warnings", "-l", resource(page)}, environment);
        QCOMPARE(shown.exitCode, 0);
        QVERIFY2(shown.err.isEmpty(), qPrintable(shown.err));
        for (const char *section : {"NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "SEE ALSO"})
            QVERIFY2(shown.out.contains(QLatin1String(section)), section);
        for (const QString &line : shown.out.split('\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    // A new option needs a line in the page and in the completion, or this fails.
    void everyOptionIsDocumentedAndCompleted()
    {
        const QStringList options = converterOptions();
        // A lower bound, so a --help output that parses to only a few options cannot pass the loop
        // below.
        QVERIFY(options.size() >= 19);
        const QString page = readText(resource("man/tarvane-convert.1"));
        const QString completion = readText(resource("completion/tarvane-convert"));
        const QStringList offered = complete({"tarvane-convert", "--"});
        for (const QString &option : options) {
            // The page source writes hyphens as \-, so "--fps" is searched for as "\-\-fps".
            QVERIFY2(page.contains(QString(option).replace("-", "\\-")), qPrintable(option));
            QVERIFY2(completion.contains(option), qPrintable(option));
            QVERIFY2(offered.contains(option), qPrintable(option));
        }
    }

    void completionOffersProfilesAndTheirValues()
    {
        const QStringList ids = complete({"tarvane-convert", "--profile", "30"});
        QCOMPARE(ids, QStringList({"3000", "3001", "3002", "3003", "3004", "3005", "3006", "3007"}));
        QCOMPARE(complete({"tarvane-convert", "--profile", "1023", "--fps", ""}),
                 QStringList({"25", "29.97"}));
        QCOMPARE(complete({"tarvane-convert", "--profile", "1023", "--size", "7"}),
                 QStringList({"720x480", "720x576"}));
        QCOMPARE(complete({"tarvane-convert", "--progress", "j"}), QStringList({"json"}));
        QCOMPARE(complete({"tarvane-convert", "--subtitles", ""}), QStringList({"all", "none", "lang:"}));
    }

    // Every picture the guide shows is there, and every link inside it has its place.
    void guideIsWhole()
    {
        const QString guide = readText(resource("guide/index.html"));
        QVERIFY(!guide.isEmpty());
        static const QRegularExpression picture(QStringLiteral("src=\"([^\"]+)\""));
        int pictures = 0;
        // The counter goes up once per src attribute. Each picture path is taken relative to the
        // guide's folder and must be larger than 1000 bytes. A missing file has size 0, so it
        // fails too.
        for (auto it = picture.globalMatch(guide); it.hasNext(); ++pictures) {
            const QString path = resource("guide/" + it.next().captured(1));
            QVERIFY2(QFileInfo(path).size() > 1000, qPrintable(path));
        }
        QVERIFY(pictures >= 2);
        static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
        // Each in-page link href="#x" needs a matching id="x" in the guide.
        for (auto it = link.globalMatch(guide); it.hasNext();) {
            const QString anchor = it.next().captured(1);
            QVERIFY2(guide.contains("id=\"" + anchor + "\""), qPrintable(anchor));
        }
    }
};

TC_TEST_CORE_MAIN(TestDocs)
#include "tst_docs.moc"
