#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The converter's options, one table row each, so that --help, the parser and the checks
// never disagree. A new option is one row (and its use in CommandLineConverter).
struct CommandLineOption
{
    const char *name;      // "--output-dir"
    const char *valueName; // "DIR"; null for a switch
    const char *help;      // one line for --help
    // What the option accepts, as a user reads it, when `value` is refused; empty when fine.
    // Null: any value (or the profile decides, see ProfileOverrides).
    QString (*check)(const QString &value);
};

class CommandLineOptions
{
public:
    static const QList<CommandLineOption> &table();
    // The usage lines and the option list, as --help prints them.
    static QString helpText();

    // Reads the arguments; false with error() set for an unknown option, a missing or refused value.
    bool parse(const QStringList &arguments);
    QString error() const { return m_error; }

    bool isSet(const QString &name) const { return m_values.contains(name) || m_switches.contains(name); }
    QString value(const QString &name) const { return m_values.value(name); }
    // The options given, in the order of the table.
    QStringList given() const;
    QStringList files() const { return m_files; }

    // Milliseconds of "90", "12.5", "1:30" or "01:02:03.5"; -1 when the text is none of those.
    static qint64 parseTime(const QString &text);

private:
    QHash<QString, QString> m_values;
    QSet<QString> m_switches;
    QStringList m_files;
    QString m_error;
};
