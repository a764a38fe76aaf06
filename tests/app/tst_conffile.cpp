// The settings file's reader and writer on their own: values escaped as the
// toolkit's own writer escapes them (so that either reads the other's
// files), and files as a person or another program leaves them read as
// plainly meant. No display needed.

#include "conffile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestConfFile : public QObject
{
    Q_OBJECT

    // The value of key as the toolkit's writer puts it on its line.
    static QByteArray toolkitValue(const QString &text)
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("toolkit.conf"));
        QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("Key"), text);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        const QByteArray line = file.readAll().split('\n').value(1); // after "[General]"
        return line.mid(line.indexOf('=') + 1);
    }

private slots:
    void escapedAsTheToolkitWrites_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Episode X";
        QTest::newRow("empty") << "";
        QTest::newRow("blanks at the ends") << "  padded  ";
        QTest::newRow("comma") << "Chapter one, revised";
        QTest::newRow("semicolon and equals sign") << "a;b=c";
        QTest::newRow("quotes and backslashes") << "say \"hi\" \\ done";
        QTest::newRow("control characters") << "a\tb\nc\rd\ae";
        QTest::newRow("outside ASCII") << QString::fromUtf8("Épisode Ω 日本語");
        QTest::newRow("a hex digit after an escape") << QString::fromUtf8("é1 ßa");
        QTest::newRow("outside the Basic Multilingual Plane") << QString::fromUtf8("\U0001F680 launch");
        QTest::newRow("an at sign first") << "@home";
    }

    void escapedAsTheToolkitWrites()
    {
        QFETCH(QString, text);
        const QByteArray escaped = ConfFile::escaped(text);
        if (!text.startsWith(QLatin1Char('@'))) // the toolkit writes "@@..." there: the store's form, not the escape's
            QCOMPARE(escaped, toolkitValue(text));
        QCOMPARE(ConfFile::unescaped(QString::fromLatin1(escaped)), text);
    }

    // What a file holds, read as plainly meant: a text whole (commas and
    // all), the last of a key given twice, any line end, a byte-order mark
    // skipped; a serialized value, another section's key or a file that is
    // not UTF-8 text read as nothing.
    void readsWhatTheFileHolds_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QVariant>("text1"); // invalid: none

        QTest::newRow("plain") << QByteArray("[General]\nText1=One\n") << QVariant("One");
        QTest::newRow("blanks around, outside quotes") << QByteArray("[General]\nText1 =  One two  \n") << QVariant("One two");
        QTest::newRow("blanks inside quotes") << QByteArray("[General]\nText1=\"  padded  \"\n") << QVariant("  padded  ");
        QTest::newRow("a comma") << QByteArray("[General]\nText1=Chapter one, revised\n") << QVariant("Chapter one, revised");
        QTest::newRow("escapes") << QByteArray("[General]\nText1=a\\tb\\x263a\n") << QVariant(QString::fromUtf8("a\tb☺"));
        QTest::newRow("characters as UTF-8") << QByteArray("[General]\nText1=Épisode\n") << QVariant(QString::fromUtf8("Épisode"));
        QTest::newRow("given twice: the last") << QByteArray("[General]\nText1=a\n[Other]\nx=1\n[General]\nText1=b\n")
                                               << QVariant("b");
        QTest::newRow("CR line ends") << QByteArray("[General]\rText1=mac\rText2=x\r") << QVariant("mac");
        QTest::newRow("CRLF line ends, no end at the last") << QByteArray("[General]\r\nText1=dos") << QVariant("dos");
        QTest::newRow("before any section") << QByteArray("Text1=top\n[Other]\nText1=no\n") << QVariant("top");
        QTest::newRow("a byte-order mark") << QByteArray("\xEF\xBB\xBFText1=marked\n") << QVariant("marked");
        QTest::newRow("an at sign doubled") << QByteArray("[General]\nText1=@@home\n") << QVariant("@home");
        QTest::newRow("a serialized value") << QByteArray("[General]\nText1=@Variant(\\0\\0\\0\\x7f)\n") << QVariant();
        QTest::newRow("in another section only") << QByteArray("[Other]\nText1=no\n") << QVariant();
        QTest::newRow("a comment") << QByteArray("[General]\n;Text1=no\n#Text1=no\n") << QVariant();
        QByteArray utf16; // little-endian, with its byte-order mark
        for (const QChar c : QStringLiteral("\uFEFF[General]\nText1=x\n"))
            utf16 += QByteArray(1, char(c.unicode() & 0xff)) + char(c.unicode() >> 8);
        QTest::newRow("UTF-16") << utf16 << QVariant();
    }

    void readsWhatTheFileHolds()
    {
        QFETCH(QByteArray, content);
        QFETCH(QVariant, text1);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Korvanel.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const ConfFile conf(path);
        QCOMPARE(conf.contains(QStringLiteral("Text1")), text1.isValid() || content.contains("Text1=@Variant"));
        QCOMPARE(conf.value(QStringLiteral("Text1")), text1);
    }

    // Setting a value rewrites its line alone, keeping its line end, or adds
    // it at the end of the first [General] section; the toolkit reads the
    // result the same.
    void setValueChangesItsLineAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("saved");

        QTest::newRow("a line replaced") << QByteArray("; mine\r\n[General]\r\nEpisode=1\r\nOwn=kept\r\n")
                                         << "Episode" << QVariant(6)
                                         << QByteArray("; mine\r\n[General]\r\nEpisode=6\r\nOwn=kept\r\n");
        QTest::newRow("the same value, written otherwise, kept") << QByteArray("[General]\nManualClose = true \n")
                                                                  << "ManualClose" << QVariant(true)
                                                                  << QByteArray("[General]\nManualClose = true \n");
        QTest::newRow("a key added to the first [General] section")
            << QByteArray("[General]\rA=1\r[Other]\rB=2\r") << "Text1" << QVariant("x, y")
            << QByteArray("[General]\rA=1\rText1=\"x, y\"\r[Other]\rB=2\r");
        QTest::newRow("a [General] section added at the top")
            << QByteArray("[Other]\nB=2\n") << "EpisodeFixed" << QVariant(false)
            << QByteArray("[General]\nEpisodeFixed=false\n\n[Other]\nB=2\n");
        QTest::newRow("a new file") << QByteArray() << "Text2" << QVariant("Ω") << QByteArray("[General]\nText2=\\x3a9\n");
    }

    void setValueChangesItsLineAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Korvanel/Korvanel.conf"));
        if (!content.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        ConfFile conf(path);
        conf.setValue(key, value);
        QCOMPARE(conf.save(), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTEST(file.readAll(), "saved");
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(key).toString(), value.toString());
    }
};

QTEST_GUILESS_MAIN(TestConfFile)
#include "tst_conffile.moc"
