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

    // Reads path; a missing or unreadable file gives an empty one.
    explicit ConfFile(const QString &path);

    // The value of key in the [General] section, unescaped, with the
    // toolkit's '@' forms resolved (see storedvalue.h); invalid when absent
    // or a serialized value.
    QVariant value(const QString &key) const;

    // Sets key in the [General] section: a bool as true or false, an integer
    // in decimal, anything else as text. Other keys and sections stay as
    // they were read.
    void setValue(const QString &key, const QVariant &value);

    // Writes the file atomically, creating its folder; false on failure.
    bool save() const;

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
    QVector<Section> m_sections;
};
