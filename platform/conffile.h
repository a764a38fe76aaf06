#pragma once

// The settings file of Korvanel on Linux: an INI file in the format the
// toolkit's QSettings writes and reads, read and written by hand so that a
// file edited by hand can never crash or exhaust the program.
//
// Reading differs from the toolkit in two ways: a comma is part of the text
// (the toolkit splits "Chapter one, revised" into a list of two), and
// serialized values ("@Variant(...)") are never decoded. Writing produces
// what the toolkit's own writer produces for booleans, integers and texts,
// so either can read the other's files.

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
    // folder; a file it may not read, or one over maxFileSize), and save()
    // then leaves it as it is. Only a regular file is opened, through links
    // to one: opening a pipe would wait for a writer.
    explicit ConfFile(const QString &path);

    // The value of key in the [General] section, unescaped, with the
    // toolkit's '@' forms resolved (see storedvalue.h); invalid when absent
    // or a serialized value.
    QVariant value(const QString &key) const;

    // Sets key in the [General] section: a bool as true or false, an integer
    // in decimal, anything else as text. Other keys and sections stay as
    // they were read.
    void setValue(const QString &key, const QVariant &value);

    // Writes the file atomically, creating its folder. Empty when saved;
    // otherwise why not, and the file is left exactly as it was.
    QString save() const;

    // One value as the toolkit escapes it, and the text read back from such
    // a value (quotes and escapes resolved, commas kept).
    static QByteArray escaped(const QString &text);
    static QString unescaped(const QString &raw);

private:
    struct Entry
    {
        QByteArray key;
        QByteArray raw; // the value as it stands after '='
    };
    struct Section
    {
        QByteArray name; // "General" for the keys outside any section
        QVector<Entry> entries;
    };

    Section &general();

    QString m_path;
    QString m_unreadable; // why the file there could not be read whole; empty if it could or is not there
    QVector<Section> m_sections;
};
