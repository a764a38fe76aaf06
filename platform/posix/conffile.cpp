#include "conffile.h"

#include "storedvalue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

namespace {

const QByteArray generalName = QByteArrayLiteral("General");

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Whether bytes are UTF-8 text: valid UTF-8 (no overlong form, no
// surrogate, no character cut short at the end) without a NUL, which no
// text holds. That turns away UTF-16 and UTF-32 with or without a
// byte-order mark: the bytes FF and FE of their marks never occur in
// UTF-8, and every ASCII character comes with NUL bytes in them.
bool isUtf8Text(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return false;
    // In pieces, the decoder carrying a character across their borders: a
    // file of up to maxFileSize would take twice its size as UTF-16 at once.
    constexpr int piece = 64 * 1024;
    QTextCodec *const utf8 = QTextCodec::codecForMib(106);
    QTextCodec::ConverterState state;
    for (int from = 0; from < bytes.size() && state.invalidChars == 0; from += piece)
        utf8->toUnicode(bytes.constData() + from, qMin(piece, bytes.size() - from), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

ConfFile::ConfFile(const QString &path)
    : m_path(path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    if (!info.isFile()) {
        m_unreadable = QStringLiteral("it is not a regular file");
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadable = file.errorString();
        return;
    }
    m_content = file.read(maxFileSize);
    if (file.error() != QFileDevice::NoError)
        m_unreadable = file.errorString();
    else if (!file.atEnd())
        m_unreadable = QStringLiteral("it is larger than %1 MiB").arg(maxFileSize / (1024 * 1024));
    if (!isUtf8Text(m_content)) {
        m_text = false;
        return;
    }
    // Not part of the first line. It stays in the file: a new [General]
    // section goes after it.
    if (m_content.startsWith("\xEF\xBB\xBF"))
        m_textFrom = 3;
    // A line ends at LF, CR or CRLF, as for the toolkit: files from old Macs
    // end their lines in CR alone.
    const char *const data = m_content.constData();
    const int size = m_content.size();
    bool general = true; // keys before any section header are in [General]
    bool first = true;   // until the first [General] section ends: new keys go there
    int next = m_textFrom;
    for (int from = m_textFrom; from < size; from = next) {
        int to = from;
        while (to < size && data[to] != '\n' && data[to] != '\r')
            ++to;
        next = to;
        if (next < size)
            next += data[next] == '\r' && next + 1 < size && data[next + 1] == '\n' ? 2 : 1;
        if (from == m_textFrom && next > to)
            m_lineEnd = m_content.mid(to, next - to);
        const QByteArray line = m_content.mid(from, to - from).trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const int end = line.indexOf(']');
            const QByteArray name = line.mid(1, end < 0 ? -1 : end - 1).trimmed();
            if (m_newKeysAt >= 0)
                first = false;
            general = name.isEmpty() || name == generalName;
            if (general && first)
                m_newKeysAt = next;
            continue;
        }
        const int equals = line.indexOf('=');
        if (equals <= 0 || !general)
            continue; // not a key (the toolkit skips such lines as well), or not one of [General]
        m_entries.append(Entry{line.left(equals).trimmed(), line.mid(equals + 1), from, to});
        if (first)
            m_newKeysAt = next;
    }
}

bool ConfFile::contains(const QString &key) const
{
    return find(key.toUtf8()) >= 0;
}

int ConfFile::find(const QByteArray &key) const
{
    // The last of several lines with the key counts, as for the toolkit.
    for (int i = m_entries.size() - 1; i >= 0; --i)
        if (m_entries.at(i).key == key)
            return i;
    return -1;
}

QVariant ConfFile::value(const QString &key) const
{
    const int at = find(key.toUtf8());
    return at < 0 ? QVariant() : platform::fromStoredText(unescaped(QString::fromUtf8(m_entries.at(at).raw)));
}

void ConfFile::setValue(const QString &key, const QVariant &value)
{
    QString text;
    switch (value.userType()) {
    case QMetaType::Bool:
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        text = QString::number(value.toLongLong());
        break;
    default:
        text = platform::toStoredText(value.toString());
        break;
    }
    const QByteArray name = key.toUtf8();
    const QByteArray raw = escaped(text);
    const int at = find(name);
    if (at >= 0) {
        Entry &entry = m_entries[at];
        // A line that already holds the value as written here stays as the
        // user spaced it. One in another form (quoted, in UTF-8, with commas
        // unquoted) is rewritten: the toolkit may read that form otherwise.
        if (entry.raw.trimmed() == raw)
            return;
        const QByteArray line = name + '=' + raw;
        splice(entry.from, entry.to, line);
        entry.raw = raw;
        entry.to = entry.from + line.size();
        return;
    }
    if (m_newKeysAt < 0) {
        // Above the rest, set apart by a blank line.
        const QByteArray header = '[' + generalName + ']' + m_lineEnd;
        splice(m_textFrom, m_textFrom, m_content.size() == m_textFrom ? header : header + m_lineEnd);
        m_newKeysAt = m_textFrom + header.size();
    }
    // The last line of a file may have no end; the new one comes after it.
    const int from = m_newKeysAt;
    const bool lineEnded = from == 0 || m_content.at(from - 1) == '\n' || m_content.at(from - 1) == '\r';
    const QByteArray line = name + '=' + raw;
    splice(from, from, lineEnded ? line + m_lineEnd : m_lineEnd + line + m_lineEnd);
    const int lineFrom = lineEnded ? from : from + m_lineEnd.size();
    m_entries.append(Entry{name, raw, lineFrom, lineFrom + line.size()});
}

void ConfFile::splice(int from, int to, const QByteArray &bytes)
{
    m_content.replace(from, to - from, bytes);
    const int shift = bytes.size() - (to - from);
    for (Entry &entry : m_entries)
        if (entry.from >= to) {
            entry.from += shift;
            entry.to += shift;
        }
    if (m_newKeysAt >= to)
        m_newKeysAt += shift;
}

QString ConfFile::save() const
{
    const QString where = QDir::toNativeSeparators(m_path);
    // Never replaced with less than it holds, nor a pipe or device with a
    // file.
    if (!m_unreadable.isEmpty())
        return QStringLiteral("%1 could not be read whole (%2), so it is left as it is").arg(where, m_unreadable);
    // Lines of ASCII put into UTF-16 would break it apart.
    if (!m_text)
        return QStringLiteral("%1 is not UTF-8 text, so it is left as it is").arg(where);
    const QFileInfo info(m_path);
    if (info.exists() && !info.isFile())
        return QStringLiteral("%1 is not a regular file").arg(where);
    // A file the user made read-only stays as it is, though its folder would
    // let a new one take its place.
    if (info.exists() && !info.isWritable())
        return QStringLiteral("%1 is read-only").arg(where);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(folder));
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1 cannot be written: %2").arg(where, file.errorString());
    // Every byte written and flushed before the new file takes the old one's
    // place: a full disk must not leave a file cut short. (Closing the file
    // would forget a failed flush, so it is flushed here.)
    if (file.write(m_content) != m_content.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return QStringLiteral("%1 cannot be written: %2").arg(where, why);
    }
    if (!file.commit())
        return QStringLiteral("%1 cannot be written: %2").arg(where, file.errorString());
    return QString();
}

QByteArray ConfFile::escaped(const QString &text)
{
    // As the toolkit's INI writer does it: C escapes for control characters,
    // quotes and backslashes; \x escapes for everything outside ASCII (and
    // for a hex digit that follows one, which would otherwise extend it);
    // the whole value quoted where a comma, semicolon or equals sign or a
    // blank at either end would change how it reads.
    QByteArray result;
    result.reserve(text.size() + text.size() / 2);
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == ';' || u == ',' || u == '=')
            needsQuotes = true;
        if (escapeNextIfHexDigit && hexDigit(c) >= 0) {
            result += "\\x" + QByteArray::number(u, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (u) {
        case 0:
            result += "\\0";
            escapeNextIfHexDigit = true;
            break;
        case '\a': result += "\\a"; break;
        case '\b': result += "\\b"; break;
        case '\f': result += "\\f"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        case '\v': result += "\\v"; break;
        case '"':
        case '\\':
            result += '\\';
            result += char(u);
            break;
        default:
            if (u <= 0x1f || u >= 0x7f) {
                result += "\\x" + QByteArray::number(u, 16);
                escapeNextIfHexDigit = true;
            } else {
                result += char(u);
            }
        }
    }
    if (needsQuotes || result.startsWith(' ') || result.endsWith(' '))
        result = '"' + result + '"';
    return result;
}

QString ConfFile::unescaped(const QString &raw)
{
    QString result;
    result.reserve(raw.size());
    int i = 0;
    const int n = raw.size();
    while (i < n && isBlank(raw.at(i)))
        ++i;
    bool quoted = false;
    int keep = 0; // blanks at the end after this length are padding, not text
    while (i < n) {
        const QChar c = raw.at(i++);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            keep = result.size();
            if (!quoted)
                while (i < n && isBlank(raw.at(i)))
                    ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            result += c;
            if (quoted)
                keep = result.size();
            continue;
        }
        if (i >= n)
            break;
        const QChar e = raw.at(i++);
        switch (e.unicode()) {
        case 'a': result += QLatin1Char('\a'); break;
        case 'b': result += QLatin1Char('\b'); break;
        case 'f': result += QLatin1Char('\f'); break;
        case 'n': result += QLatin1Char('\n'); break;
        case 'r': result += QLatin1Char('\r'); break;
        case 't': result += QLatin1Char('\t'); break;
        case 'v': result += QLatin1Char('\v'); break;
        case '"':
        case '\'':
        case '?':
        case '\\':
            result += e;
            break;
        case 'x': {
            // Every hex digit that follows belongs to the escape; the value
            // is one UTF-16 unit.
            uint value = 0;
            while (i < n && hexDigit(raw.at(i)) >= 0)
                value = ((value << 4) | uint(hexDigit(raw.at(i++)))) & 0xffff;
            result += QChar(ushort(value));
            break;
        }
        default:
            if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
                uint value = uint(e.unicode() - '0');
                while (i < n && raw.at(i) >= QLatin1Char('0') && raw.at(i) <= QLatin1Char('7'))
                    value = ((value << 3) | uint(raw.at(i++).unicode() - '0')) & 0xffff;
                result += QChar(ushort(value));
            }
            // any other escaped character is dropped, as the toolkit does
            break;
        }
        keep = result.size();
    }
    while (result.size() > keep && isBlank(result.back()))
        result.chop(1);
    return result;
}
