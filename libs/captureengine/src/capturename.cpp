/*
 * Turns names offered by a server or a URL into plain file names for captures.
 * fromContentDisposition() and fromUrl() get a raw suggestion, and stem() cuts it down to a base
 * name. fileName() then adds the collision number and the extension within MaxNameBytes.
 */
#include "capturename.h"

#include <QList>

namespace captureengine {
namespace {

const QString kFallbackStem = QStringLiteral("video");

bool isControl(QChar c)
{
    // Format characters too: a right-to-left override can make "gpj.exe" read as "exe.jpg".
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
}

QString trimmed(QString name)
{
    // Dots are stripped as well, so a stem can never be "." or "..", nor a hidden name.
    auto strip = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
    while (!name.isEmpty() && strip(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && strip(name.back()))
        name.chop(1);
    return name;
}

bool isTypeSuffix(const QString &suffix)
{
    // Only 1 to 5 ASCII letters or digits count as a type: "clip.mp4" loses ".mp4", while "talk
    // v1.2 final" keeps its dot because "2 final" holds a blank.
    if (suffix.isEmpty() || suffix.size() > 5)
        return false;
    for (QChar c : suffix) {
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

// Cuts whole characters off the end until the UTF-8 form fits.
QString fitted(QString text, int maxBytes)
{
    while (!text.isEmpty() && text.toUtf8().size() > maxBytes) {
        text.chop(1);
        // chop(1) on the low half of a surrogate pair leaves the high half behind; dropping it too
        // means the text never ends in half a character.
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

// One parameter of a header such as `attachment; filename="a;b.mp4"`; quotes and escapes kept
// together with their parameter.
QList<QByteArray> splitParameters(const QByteArray &header)
{
    QList<QByteArray> parts;
    QByteArray current;
    bool quoted = false;
    for (int i = 0; i < header.size(); ++i) {
        const char c = header.at(i);
        // Inside quotes, a backslash and the character after it are copied as a pair, so an
        // escaped quote neither ends the quoted part nor lets a ';' split it.
        if (quoted && c == '\\' && i + 1 < header.size()) {
            current += c;
            current += header.at(++i);
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            parts << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current.trimmed();
    return parts;
}

QString unquoted(const QByteArray &value)
{
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
        return QString::fromUtf8(value);
    QByteArray text;
    for (int i = 1; i + 1 < value.size(); ++i) {
        // Drops the backslash of an escape and keeps the escaped character; a backslash just
        // before the closing quote is kept as text.
        if (value.at(i) == '\\' && i + 2 < value.size())
            ++i;
        text += value.at(i);
    }
    return QString::fromUtf8(text);
}

// RFC 5987: charset'language'percent-encoded
QString extendedValue(const QByteArray &value)
{
    const int first = value.indexOf('\'');
    const int second = first < 0 ? -1 : value.indexOf('\'', first + 1);
    if (second < 0)
        return QString();
    const QByteArray charset = value.left(first).toLower();
    const QByteArray bytes = QByteArray::fromPercentEncoding(value.mid(second + 1));
    // Without two apostrophes the value yields nothing, and any charset other than UTF-8 is read
    // as Latin-1.
    return charset == "utf-8" ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

} // namespace

namespace CaptureName {

QString fromContentDisposition(const QByteArray &header)
{
    QString plain;
    QString extended;
    for (const QByteArray &part : splitParameters(header)) {
        const int equals = part.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = part.left(equals).trimmed().toLower();
        const QByteArray value = part.mid(equals + 1).trimmed();
        if (key == "filename*")
            extended = extendedValue(value);
        else if (key == "filename")
            plain = unquoted(value);
    }
    // filename* wins over filename whatever their order in the header, as long as it decodes to
    // something.
    return extended.isEmpty() ? plain : extended;
}

QString fromUrl(const QUrl &url)
{
    const QByteArray path = url.path(QUrl::FullyEncoded).toUtf8();
    const QByteArray last = path.mid(path.lastIndexOf('/') + 1);
    return QString::fromUtf8(QByteArray::fromPercentEncoding(last));
}

QString stem(const QString &raw)
{
    // Either separator counts, so "..\\..\\x.mp4" and "a/b/x.mp4" both keep only "x.mp4".
    const int cut = qMax(raw.lastIndexOf(QLatin1Char('/')), raw.lastIndexOf(QLatin1Char('\\')));
    QString name = raw.mid(cut + 1);
    name.removeIf(isControl);
    name = trimmed(name);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && isTypeSuffix(name.mid(dot + 1)))
        name = trimmed(name.left(dot));
    return name.isEmpty() ? kFallbackStem : name;
}

QString fileName(const QString &stem, int n, const QString &extension)
{
    const QString tail = (n > 0 ? QStringLiteral("(%1)").arg(n) : QString()) + QLatin1Char('.') + extension;
    // Example: a 200-byte ASCII stem with n = 2 and extension "mp4" gives the 7-byte tail
    // "(2).mp4", so the stem is cut to 143 bytes and the name is exactly 150. Trimming again
    // removes dots or blanks that the cut exposed.
    QString base = trimmed(fitted(stem, MaxNameBytes - int(tail.toUtf8().size())));
    if (base.isEmpty())
        base = kFallbackStem;
    return base + tail;
}

} // namespace CaptureName
} // namespace captureengine
