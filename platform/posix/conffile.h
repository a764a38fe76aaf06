#pragma once

// The settings file of Korvanel on Linux: an INI file in the format the
// toolkit's QSettings writes and reads, read and written by hand so that a
// file edited by hand can never crash or exhaust the program.
//
// Reading differs from the toolkit in a few ways: a comma is part of the
// text (the toolkit splits "Chapter one, revised" into a list of two);
// serialized values ("@Variant(...)") are never decoded; the file must be
// UTF-8 text, and its characters outside ASCII are taken as UTF-8 (the
// toolkit takes them as Latin-1 unless the file starts with a UTF-8
// byte-order mark; its own writer escapes them all, so only a file edited
// by hand has any, and editors save UTF-8); and a UTF-8 byte-order mark
// at the start of the file is skipped whatever follows it (the toolkit
// skips it before a section header only, and takes it as part of a first
// key that has none). As for the toolkit, a line ends at a CR, an LF or a
// CRLF, and of a key given more than once the last line counts, whichever
// [General] section it is in. Writing produces what the toolkit's own
// writer produces for booleans, integers and texts, so either can read the
// other's files; but the file stays the user's: only the lines of the
// values that changed are rewritten, and every other byte is kept, the
// byte-order mark too.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

class ConfFile
{
public:
    // The largest file read, in bytes; anything beyond is ignored. Far above
    // what the program itself ever writes.
    static constexpr qint64 maxFileSize = 64 * 1024 * 1024;

    // Reads path; a missing file gives an empty one. So does one that is
    // there but cannot be read whole (no regular file: a pipe, a device, a
    // folder; a file it may not read, or one over maxFileSize), or one that
    // is not UTF-8 text (UTF-16, say, whose lines the writer would break
    // apart); save() then leaves it as it is. Only a regular file is opened,
    // through links to one: opening a pipe would wait for a writer.
    explicit ConfFile(const QString &path);

    // Whether the [General] section holds key, whatever its value.
    bool contains(const QString &key) const;

    // The value of key in the [General] section, unescaped, with the
    // toolkit's '@' forms resolved (see storedvalue.h); invalid when absent
    // or a serialized value.
    QVariant value(const QString &key) const;

    // Sets key in the [General] section: a bool as true or false, an integer
    // in decimal, anything else as text. The line value() reads is replaced,
    // keeping its own line end (or kept as it is if it already holds the
    // value in that form, blanks around it aside). A key not in the file is
    // added after the last key of the file's first [General] section, which
    // is put at the top of a file without one. New lines end as the file's
    // first line does (LF in a new file).
    void setValue(const QString &key, const QVariant &value);

    // Writes the file atomically, creating its folder. Empty when saved;
    // otherwise why not, and the file is left exactly as it was.
    QString save() const;

    // One value as the toolkit escapes it, and the text read back from such
    // a value (quotes and escapes resolved, commas kept).
    static QByteArray escaped(const QString &text);
    static QString unescaped(const QString &raw);

private:
    // A key line of a [General] section.
    struct Entry
    {
        QByteArray key;
        QByteArray raw; // the value as it stands after '='
        int from;       // where the line starts in m_content
        int to;         // where its text ends: its line end follows
    };

    // The entry value() reads for key: the last one. -1 if there is none.
    int find(const QByteArray &key) const;

    // Replaces the bytes from..to of m_content, keeping the positions after
    // them right.
    void splice(int from, int to, const QByteArray &bytes);

    QString m_path;
    QString m_unreadable; // why the file there could not be read whole; empty if it could or is not there
    bool m_text = true;   // false for a file that is not UTF-8 text
    QByteArray m_content; // the file, as read and then changed by setValue()
    int m_textFrom = 0;   // where its text starts: 3 after a UTF-8 byte-order mark, else 0
    QByteArray m_lineEnd = QByteArrayLiteral("\n"); // the first line's, for new lines
    QVector<Entry> m_entries; // in the order of the file, then the keys setValue() added
    int m_newKeysAt = -1; // where the line of a new key goes; -1 while there is no [General] section
};
