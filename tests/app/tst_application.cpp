// The application object: settings persistence, setters and their signal,
// the custom text's rich-text form, episode advance and the clock.

#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <limits>
#include <memory>
#include <vector>

#ifdef Q_OS_LINUX
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#endif

using korvanel::test::resetChoices;
using korvanel::test::setBody;
using korvanel::test::settingsFile;

class TestApplication : public QObject
{
    Q_OBJECT

    // Stores values as another writer would have left them. Written through
    // QSettings, so that the store's cache of the file stays coherent.
    void store(const QVariantMap &values)
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.clear();
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }

    // Writes the settings file as a person with a text editor would.
    void storeRaw(const QByteArray &content)
    {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // A value's line as the toolkit's own writer writes it.
    static QByteArray toolkitLine(const QString &key, const QVariant &value)
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("line.conf"));
        QSettings(path, QSettings::IniFormat).setValue(key, value);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll().split('\n').value(1); // after "[General]"
    }

    // Puts the application back to a fresh installation's state: no
    // settings file, and the defaults loaded from none.
    void resetToDefaults()
    {
        // Removed, not cleared through QSettings: that would parse what a
        // test left, hostile values included.
        QFile::remove(settingsFile());
        qtApp->loadSettings();
    }

    // The settings file as it stands.
    static QByteArray storedBytes()
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // text in UTF-16 or UTF-32 (width 2 or 4 bytes a character; characters
    // of the Basic Multilingual Plane only), with or without its byte-order
    // mark.
    static QByteArray wide(const QString &text, int width, bool bigEndian, bool mark)
    {
        QByteArray bytes;
        for (const QChar c : (mark ? QString(QChar(0xfeff)) : QString()) + text)
            for (int i = 0; i < width; ++i) {
                const int shift = 8 * (bigEndian ? width - 1 - i : i);
                bytes += char(shift < 16 ? (c.unicode() >> shift) & 0xff : 0);
            }
        return bytes;
    }

private slots:
    void init() { resetToDefaults(); }
    void cleanup() { qtApp->clearClock(); }

    void defaultsWithoutSettings()
    {
        qtApp->loadSettings();
        QCOMPARE(qtApp->episode(), 3);
        QCOMPARE(qtApp->currentEpisode(), 3);
        QVERIFY(!qtApp->manualClose());
        QVERIFY(!qtApp->customizedText());
        QVERIFY(!qtApp->episodeFixed());
        QCOMPARE(qtApp->text1(), QStringLiteral("Episode X"));
        QCOMPARE(qtApp->text2(), QStringLiteral("THE SOFTWARE DEVELOPER"));
        QCOMPARE(qtApp->text3().size(), 489);
        QVERIFY(qtApp->text3().startsWith(QStringLiteral("It is in a period of dark times")));
        QVERIFY(qtApp->text3().endsWith(QStringLiteral("to settle the conflict....")));
        QCOMPARE(qtApp->text3().count(QStringLiteral("\n\n")), 2);
    }

    void displayFontLoaded()
    {
        QVERIFY(!qtApp->fontFamily().isEmpty());
    }

    // Icons and pixmaps follow the screen's device pixel ratio.
    void highDpiPixmaps()
    {
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps));
    }

    void settingsLiveInTheUserConfigFolder()
    {
        qtApp->saveSettings();
        QVERIFY2(QFile::exists(settingsFile()), qPrintable(settingsFile()));
        QVERIFY(!QFile::exists(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + QCoreApplication::applicationName()));
    }

    void loadReadsStoredValues_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<bool>("manualClose");
        QTest::addColumn<bool>("customizedText");
        QTest::addColumn<int>("episode");
        QTest::addColumn<bool>("episodeFixed");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text3");

        const QString body = QString::fromLatin1(QtApplication::defaultText3);
        QTest::newRow("all keys")
            << QVariantMap{{"ManualClose", true}, {"CustomizedText", true}, {"Episode", 5}, {"EpisodeFixed", true},
                           {"Text1", "Episode Y"}, {"Text2", "T"}, {"Text3", "a\nb"}}
            << true << true << 5 << true << QStringLiteral("Episode Y") << QStringLiteral("a\nb");
        QTest::newRow("absent keys keep defaults")
            << QVariantMap{{"Episode", 1}} << false << false << 1 << false << QStringLiteral("Episode X") << body;
        QTest::newRow("episode outside 0..8 gives the default")
            << QVariantMap{{"Episode", 12}} << false << false << 3 << false << QStringLiteral("Episode X") << body;
        QTest::newRow("negative episode gives the default")
            << QVariantMap{{"Episode", -5}} << false << false << 3 << false << QStringLiteral("Episode X") << body;
        QTest::newRow("values that mean nothing give the defaults")
            << QVariantMap{{"ManualClose", "yes"}, {"CustomizedText", "maybe"}, {"Episode", "abc"},
                           {"EpisodeFixed", 2}}
            << false << false << 3 << false << QStringLiteral("Episode X") << body;
        QTest::newRow("numbers as flags and texts")
            << QVariantMap{{"ManualClose", 1}, {"CustomizedText", "0"}, {"EpisodeFixed", " TRUE "}, {"Text1", 42}}
            << true << false << 3 << true << QStringLiteral("42") << body;
        QTest::newRow("empty texts stay empty")
            << QVariantMap{{"Text1", ""}, {"Text3", ""}} << false << false << 3 << false << QString() << QString();
    }

    void loadReadsStoredValues()
    {
        QFETCH(QVariantMap, stored);
        store(stored);
        qtApp->loadSettings();
        QTEST(qtApp->manualClose(), "manualClose");
        QTEST(qtApp->customizedText(), "customizedText");
        QTEST(qtApp->episode(), "episode");
        QTEST(qtApp->currentEpisode(), "episode");
        QTEST(qtApp->episodeFixed(), "episodeFixed");
        QTEST(qtApp->text1(), "text1");
        QTEST(qtApp->text3(), "text3");
    }

    // Settings files edited by hand or by another program: nothing in them
    // may crash the program, and what is plainly meant is taken.
    void loadSurvivesHostileFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("episode");
        QTest::addColumn<bool>("customizedText");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<int>("text3Length");

        const int defaultBody = int(qstrlen(QtApplication::defaultText3));
        // A serialized string list that claims 2^31 - 1 entries: decoding it
        // would ask for gigabytes at once.
        const QByteArray hugeList = QByteArrayLiteral("@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)");
        QByteArray everyKey = "[General]\n";
        for (const QString &key : QtApplication::settingsKeys())
            everyKey += key.toLatin1() + '=' + hugeList + '\n';
        QTest::newRow("serialized value in every key") << everyKey << 3 << false << "Episode X" << defaultBody;
        QTest::newRow("serialized value beside good ones")
            << "[General]\nEpisode=5\nText1=" + hugeList + "\nCustomizedText=true\n" << 5 << true << "Episode X"
            << defaultBody;
        QTest::newRow("largest int episode") << QByteArray("[General]\nEpisode=2147483647\n") << 3 << false
                                             << "Episode X" << defaultBody;
        QTest::newRow("episode beyond 64 bits") << QByteArray("[General]\nEpisode=99999999999999999999\n") << 3
                                                << false << "Episode X" << defaultBody;
        QTest::newRow("commas as a person writes them")
            << QByteArray("[General]\nText1=Chapter one, revised\n") << 3 << false << "Chapter one, revised"
            << defaultBody;
        QTest::newRow("quoted, escaped and UTF-8")
            << QByteArray("[General]\nText1=\"  \\\"Ep\\xe9\" \xc3\xa9\n") << 3 << false
            << QString::fromUtf8("  \"Ep\u00e9\u00e9") << defaultBody;
        QTest::newRow("no section header") << QByteArray("Episode=7\n") << 7 << false << "Episode X" << defaultBody;
        QTest::newRow("keys of another section ignored")
            << QByteArray("[Other]\nEpisode=1\nText1=x\n[General]\nEpisode=2\n") << 2 << false << "Episode X"
            << defaultBody;
        QTest::newRow("garbage") << QByteArrayLiteral("\x01[\n=\nEpisode\n\"\\\n[General\nEpisode=\"4\n") << 4
                                 << false << "Episode X" << defaultBody;
        QTest::newRow("texts cut to their limits")
            << "[General]\nText1=" + QByteArray(5000, 'a') + "\nText3=" + QByteArray(1000000, 'b') + "\n" << 3
            << false << QString(QtApplication::maxLineLength, QLatin1Char('a')) << QtApplication::maxBodyLength;
        QTest::newRow("invalid and other serialized forms")
            << QByteArray("[General]\nText1=@Invalid()\nText2=@Rect(1 2 3 4)\nText3=@@home\nEpisode=@ByteArray(6)\n")
            << 6 << false << "Episode X" << 5;
        // A UTF-8 byte-order mark at the start of the file is no part of the
        // first line, whatever that line is; anywhere else it is part of the
        // text, as for the toolkit.
        const QByteArray mark = "\xEF\xBB\xBF";
        QTest::newRow("a byte-order mark before the first key")
            << mark + "Episode=2\nText1=\xC3\x89pisode\n" << 2 << false << QStringLiteral("\u00C9pisode") << defaultBody;
        QTest::newRow("a byte-order mark before [General]")
            << mark + "[General]\r\nEpisode=2\r\nCustomizedText=true\r\n" << 2 << true << "Episode X" << defaultBody;
        QTest::newRow("a byte-order mark before another section")
            << mark + "[Other]\r\nEpisode=2\r\n" << 3 << false << "Episode X" << defaultBody;
        QTest::newRow("a byte-order mark after a blank line")
            << "\n" + mark + "Episode=2\n" << 3 << false << "Episode X" << defaultBody;
        QTest::newRow("two byte-order marks") << mark + mark + "Episode=2\n" << 3 << false << "Episode X" << defaultBody;
    }

    void loadSurvivesHostileFiles()
    {
        QFETCH(QByteArray, content);
        storeRaw(content);
        qtApp->loadSettings();
        QTEST(qtApp->episode(), "episode");
        QTEST(qtApp->currentEpisode(), "episode");
        QTEST(qtApp->customizedText(), "customizedText");
        QTEST(qtApp->text1(), "text1");
        QTEST(qtApp->text3().size(), "text3Length");
    }

    // Saving after a hostile file replaces the seven values and keeps what
    // else the file holds.
    void saveOverAHostileFile()
    {
        storeRaw("[General]\nText1=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\nOwn=kept, as is\n[Other]\nk=v\n");
        qtApp->loadSettings();
        qtApp->setCustomTexts(QStringLiteral("Chapter one, revised"), qtApp->text2(), qtApp->text3());
        qtApp->saveSettings();

        const QSettings stored(settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.value("Text1").toString(), QStringLiteral("Chapter one, revised"));
        QCOMPARE(stored.value("Own").toStringList(), QStringList({"kept", "as is"}));
        QCOMPARE(stored.value("Other/k").toString(), QStringLiteral("v"));
        qtApp->loadSettings();
        QCOMPARE(qtApp->text1(), QStringLiteral("Chapter one, revised"));
    }

    // The file is the user's: choosing another episode rewrites that line
    // alone, with its own line end, and every other byte stays as it was.
    // Lines end in LF, CR (old Macs) or CRLF, and of a key given more than
    // once the last line is the one read and the one written, as for the
    // toolkit.
    void saveChangesOnlyWhatChanged_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("episodeRead");
        QTest::addColumn<QByteArray>("saved"); // once episode 6 is chosen

        // A file as a person keeps it: a comment, blank lines, odd spacing,
        // a key of their own and another section, around the values the
        // program would write; the Episode lines given go last in [General].
        const auto kept = [](const QByteArray &end, const QByteArray &episode) {
            return "; Korvanel, as I like it" + end + end + "[General]" + end + "ManualClose = false " + end
                + "\tCustomizedText=false" + end + "EpisodeFixed=false" + end + "Text1 =One" + end
                + "Text2=Two\t" + end + "Text3=  \"Three, and more\"" + end + "Own=kept, as is" + end + episode
                + end + "[Other]" + end + "Episode=4" + end;
        };
        const QVector<QPair<const char *, QByteArray>> ends{{"LF", "\n"}, {"CR", "\r"}, {"CRLF", "\r\n"}};
        for (const auto &end : ends)
            QTest::newRow(qPrintable(QStringLiteral("%1 line ends").arg(QLatin1String(end.first))))
                << kept(end.second, "Episode=1" + end.second) << 1 << kept(end.second, "Episode=6" + end.second);
        QTest::newRow("a key written twice")
            << kept("\n", "Episode=1\nEpisode=2\n") << 2 << kept("\n", "Episode=1\nEpisode=6\n");
        QTest::newRow("a key in two [General] sections, the last line without an end")
            << kept("\r", "Episode=1\r") + "[General]\rEpisode=2" << 2
            << kept("\r", "Episode=1\r") + "[General]\rEpisode=6";
        QTest::newRow("a key not in the file, added with the first line's end")
            << "; from another system\r\n" + kept("\n", "") << 3
            << "; from another system\r\n" + kept("\n", "Episode=6\r\n");
        QTest::newRow("no [General] section")
            << QByteArray("; mine\r[Other]\rk = v\r") << 3
            << "[General]\rManualClose=false\rCustomizedText=false\rEpisode=6\rEpisodeFixed=false\r"
                   "Text1=Episode X\rText2=THE SOFTWARE DEVELOPER\r"
                   + toolkitLine(QStringLiteral("Text3"), QString::fromLatin1(QtApplication::defaultText3))
                   + "\r\r; mine\r[Other]\rk = v\r";
        // A UTF-8 byte-order mark stays at the start, before a new [General]
        // section too.
        const QByteArray mark = "\xEF\xBB\xBF";
        QTest::newRow("a byte-order mark") << mark + kept("\r\n", "Episode=1\r\n") << 1
                                           << mark + kept("\r\n", "Episode=6\r\n");
        QTest::newRow("a byte-order mark, no [General] section")
            << mark + "; mine\r[Other]\rk = v\r" << 3
            << mark + "[General]\rManualClose=false\rCustomizedText=false\rEpisode=6\rEpisodeFixed=false\r"
                   "Text1=Episode X\rText2=THE SOFTWARE DEVELOPER\r"
                   + toolkitLine(QStringLiteral("Text3"), QString::fromLatin1(QtApplication::defaultText3))
                   + "\r\r; mine\r[Other]\rk = v\r";
        QTest::newRow("a byte-order mark alone")
            << mark << 3
            << mark + "[General]\nManualClose=false\nCustomizedText=false\nEpisode=6\nEpisodeFixed=false\n"
                   "Text1=Episode X\nText2=THE SOFTWARE DEVELOPER\n"
                   + toolkitLine(QStringLiteral("Text3"), QString::fromLatin1(QtApplication::defaultText3)) + "\n";
    }

    void saveChangesOnlyWhatChanged()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, saved);
        storeRaw(content);
        qtApp->loadSettings();
        QTEST(qtApp->episode(), "episodeRead");
        qtApp->setEpisode(6); // as the settings dialog does
        QCOMPARE(qtApp->saveSettings(), QString());

        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
        resetChoices();
        qtApp->loadSettings();
        QCOMPARE(qtApp->episode(), 6);
        // The toolkit reads the same: a copy, as it keeps what it read of a
        // file by its path.
        const QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("copy.conf"));
        QVERIFY(QFile::copy(settingsFile(), copy));
        QCOMPARE(QSettings(copy, QSettings::IniFormat).value("Episode").toInt(), 6);
    }

    // A value nobody changed stays in the file byte for byte, even where
    // the load cut it to its limit, could not read it (a serialized value)
    // or did not accept it (it gave the default). Changed means other than
    // what the load made of it, not other than the file's text; a setting
    // the user changed is written as ever.
    void saveKeepsWhatNobodyChanged_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("change"); // what the user does before the save
        QTest::addColumn<QByteArray>("saved");

        const QByteArray serialized = QByteArrayLiteral("@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\vNoSuchType\\0)");
        const QByteArray line(QtApplication::maxLineLength + 50, 'a');
        const QByteArray body(QtApplication::maxBodyLength + 1000, 'b');
        // Every key there: none is added.
        const auto file = [&](const QByteArray &episode, const QByteArray &episodeFixed, const QByteArray &text1) {
            return "[General]\nManualClose=yes\nCustomizedText=true\nEpisode=" + episode + "\nEpisodeFixed="
                + episodeFixed + "\nText1=" + text1 + "\nText2=@Rect(1 2 3 4)\nText3=" + body + "\n";
        };
        QTest::newRow("nothing changed") << file(serialized, "false", line) << "" << file(serialized, "false", line);
        QTest::newRow("another setting changed")
            << file(serialized, "false", line) << "episode fixed" << file(serialized, "true", line);
        QTest::newRow("an episode out of range, another setting changed")
            << file("12", "false", line) << "episode fixed" << file("12", "true", line);
        QTest::newRow("the texts set as they were loaded")
            << file(serialized, "false", line) << "same texts" << file(serialized, "false", line);
        QTest::newRow("the episode loaded chosen again")
            << file(serialized, "false", line) << "same episode" << file(serialized, "false", line);
        QTest::newRow("the episode changed") << file(serialized, "false", line) << "episode" << file("5", "false", line);
        QTest::newRow("a text changed, cut to its limit")
            << file(serialized, "false", line) << "text1"
            << file(serialized, "false", QByteArray(QtApplication::maxLineLength, 'c'));
    }

    void saveKeepsWhatNobodyChanged()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, change);
        storeRaw(content);
        qtApp->loadSettings();
        if (change == QLatin1String("episode fixed"))
            qtApp->setEpisodeFixed(true);
        else if (change == QLatin1String("same texts"))
            qtApp->setCustomTexts(qtApp->text1(), qtApp->text2(), qtApp->text3());
        else if (change == QLatin1String("same episode"))
            qtApp->setEpisode(qtApp->episode());
        else if (change == QLatin1String("episode"))
            qtApp->setEpisode(5);
        else if (change == QLatin1String("text1"))
            qtApp->setCustomTexts(QString(2 * QtApplication::maxLineLength, QLatin1Char('c')), qtApp->text2(),
                                  qtApp->text3());
        QCOMPARE(qtApp->saveSettings(), QString());
        QTEST(storedBytes(), "saved");
    }

    // A second save compares with what the first one wrote: the episode
    // that was loaded, chosen back after another was saved, is written.
    void saveComparesWithTheLastSave()
    {
        storeRaw("[General]\nEpisode=2\n");
        qtApp->loadSettings();
        qtApp->setEpisode(5);
        QCOMPARE(qtApp->saveSettings(), QString());
        qtApp->setEpisode(2);
        QCOMPARE(qtApp->saveSettings(), QString());
        qtApp->loadSettings();
        QCOMPARE(qtApp->episode(), 2);
    }

    // Another program, or a second settings dialog, may write the file
    // while the settings are open here. The save writes what the user
    // changed here and what the file lacks at that moment; every other
    // value stays as the other writer left it.
    void saveKeepsAnotherWritersValues_data()
    {
        QTest::addColumn<QByteArray>("atLoad");
        QTest::addColumn<QByteArray>("meanwhile"); // the file as the other writer left it
        QTest::addColumn<int>("episodeChosen");    // -1: the user changed nothing
        QTest::addColumn<QVariantMap>("saved");    // values the file holds after the save

        const QByteArray external = "[General]\nManualClose=false\nEpisode=7\nText1=External\nEpisodeFixed=true\n";
        QTest::newRow("keys added meanwhile, nothing changed here")
            << QByteArray("[General]\nManualClose=false\n") << external << -1
            << QVariantMap{{"ManualClose", "false"},
                           {"CustomizedText", "false"},
                           {"Episode", "7"},
                           {"EpisodeFixed", "true"},
                           {"Text1", "External"},
                           {"Text2", QtApplication::defaultText2},
                           {"Text3", QtApplication::defaultText3}};
        QTest::newRow("keys added meanwhile, the episode chosen here")
            << QByteArray("[General]\nManualClose=false\n") << external << 2
            << QVariantMap{{"Episode", "2"}, {"EpisodeFixed", "true"}, {"Text1", "External"}};
        QTest::newRow("a second dialog on a new file chose an episode")
            << QByteArray() << QByteArray("[General]\nEpisode=5\n") << -1 << QVariantMap{{"Episode", "5"}};
        QTest::newRow("a value changed meanwhile, nothing changed here")
            << QByteArray("[General]\nEpisode=1\nText1=Mine\n")
            << QByteArray("[General]\nEpisode=4\nText1=Theirs\n") << -1
            << QVariantMap{{"Episode", "4"}, {"Text1", "Theirs"}};
        QTest::newRow("a value changed meanwhile, and here too")
            << QByteArray("[General]\nEpisode=1\n") << QByteArray("[General]\nEpisode=4\n") << 6
            << QVariantMap{{"Episode", "6"}};
    }

    void saveKeepsAnotherWritersValues()
    {
        QFETCH(QByteArray, atLoad);
        QFETCH(QByteArray, meanwhile);
        QFETCH(int, episodeChosen);
        QFETCH(QVariantMap, saved);
        if (!atLoad.isEmpty())
            storeRaw(atLoad);
        qtApp->loadSettings();
        if (episodeChosen >= 0)
            qtApp->setEpisode(episodeChosen);
        storeRaw(meanwhile);
        QCOMPARE(qtApp->saveSettings(), QString());

        // Read from a copy: the toolkit keeps what it read of a file by its
        // path.
        const QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("copy.conf"));
        QVERIFY(QFile::copy(settingsFile(), copy));
        const QSettings stored(copy, QSettings::IniFormat);
        for (auto it = saved.begin(); it != saved.end(); ++it)
            QCOMPARE(stored.value(it.key()).toString(), it.value().toString());
        QCOMPARE(stored.allKeys().size(), 7); // what the file lacked was added
    }

    // A file that is not UTF-8 text (UTF-16 or UTF-32, as some editors save
    // it, or binary) gives the defaults, and saving says why it cannot and
    // leaves it byte for byte: lines of ASCII put into it would break it.
    void filesNotInUtf8StayAsTheyWere_data()
    {
        QTest::addColumn<QByteArray>("content"); // each with other values than the defaults

        const QString text = QStringLiteral("[General]\r\nEpisode=5\r\nText1=Mine\r\n");
        QTest::newRow("UTF-16 with its byte-order mark") << wide(text, 2, false, true);
        QTest::newRow("UTF-16 big-endian with its byte-order mark") << wide(text, 2, true, true);
        QTest::newRow("UTF-16 without a byte-order mark") << wide(text, 2, false, false);
        QTest::newRow("UTF-32 with its byte-order mark") << wide(text, 4, false, true);
        QTest::newRow("UTF-32 big-endian without a byte-order mark") << wide(text, 4, true, false);
        const QByteArray utf8 = text.toUtf8();
        QTest::newRow("a NUL byte") << utf8 + "Text2=a" + QByteArray(1, '\0') + "b\r\n";
        QTest::newRow("Latin-1") << utf8 + "Text2=\xC9pisode\r\n";
        QTest::newRow("a character cut short at the end") << utf8 + "Text2=\xC3";
        QTest::newRow("an overlong form") << utf8 + "Text2=\xC0\xAF\r\n";
        QTest::newRow("a surrogate") << utf8 + "Text2=\xED\xA0\x80\r\n";
        QTest::newRow("binary garbage") << QByteArrayLiteral("\x00\xff[\n=\nEpisode\n\"\\\n[General\nEpisode=\"4\n");
    }

    void filesNotInUtf8StayAsTheyWere()
    {
        QFETCH(QByteArray, content);
        storeRaw(content);
        qtApp->loadSettings();
        QCOMPARE(qtApp->episode(), int(QtApplication::defaultEpisode));
        QCOMPARE(qtApp->text1(), QString::fromLatin1(QtApplication::defaultText1));

        qtApp->setEpisode(7);
        const QString error = qtApp->saveSettings();
        QVERIFY2(error.contains(QDir::toNativeSeparators(settingsFile())), qPrintable(error));
        QCOMPARE(storedBytes(), content);
        // Nothing left beside it: no half-written file.
        const QFileInfo file(settingsFile());
        QCOMPARE(QDir(file.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{file.fileName()});
    }

    void saveWritesAllSevenKeysAndNotTheCurrentEpisode()
    {
        qtApp->setManualClose(true);
        qtApp->setEpisode(8);
        qtApp->nextEpisode(); // plays episode 0 now; 8 stays the chosen one
        setBody(QStringLiteral("one\ntwo"));
        qtApp->saveSettings();

        const QSettings stored(settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.allKeys().size(), 7);
        QCOMPARE(stored.value("ManualClose").toBool(), true);
        QCOMPARE(stored.value("CustomizedText").toBool(), false);
        QCOMPARE(stored.value("Episode").toInt(), 8);
        QCOMPARE(stored.value("EpisodeFixed").toBool(), false);
        QCOMPARE(stored.value("Text1").toString(), QStringLiteral("Episode X"));
        QCOMPARE(stored.value("Text2").toString(), QStringLiteral("THE SOFTWARE DEVELOPER"));
        QCOMPARE(stored.value("Text3").toString(), QStringLiteral("one\ntwo"));
    }

    void saveThenLoadRestoresEverything()
    {
        qtApp->setManualClose(true);
        qtApp->setCustomizedText(true);
        qtApp->setEpisode(8);
        qtApp->setEpisodeFixed(true);
        qtApp->nextEpisode();
        qtApp->setCustomTexts(QStringLiteral("Épisode"), QStringLiteral("x=y, [z]"),
                              QStringLiteral("one\n\ntwo <b>bold</b>"));
        qtApp->saveSettings();

        QtApplication *app = qtApp;
        app->m_manualClose = app->m_customizedText = app->m_episodeFixed = false;
        app->m_episode = app->m_currentEpisode = 3;
        app->m_text1 = app->m_text2 = app->m_text3 = QString();
        app->loadSettings();

        QVERIFY(app->manualClose());
        QVERIFY(app->customizedText());
        QVERIFY(app->episodeFixed());
        QCOMPARE(app->episode(), 8);
        QCOMPARE(app->currentEpisode(), 8); // the advance was not written
        QCOMPARE(app->text1(), QStringLiteral("Épisode"));
        QCOMPARE(app->text2(), QStringLiteral("x=y, [z]"));
        QCOMPARE(app->text3(), QStringLiteral("one\n\ntwo <b>bold</b>"));
    }

    void settersAndTheirSignal_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("emissions");
        QTest::newRow("setEpisode") << "setEpisode" << 1;
        QTest::newRow("nextEpisode") << "nextEpisode" << 1;
        QTest::newRow("setEpisodeFixed") << "setEpisodeFixed" << 1;
        QTest::newRow("setCustomizedText") << "setCustomizedText" << 1;
        QTest::newRow("setManualClose") << "setManualClose" << 0;
        // The texts come as the text dialog gives them: all three at once,
        // one signal for them all.
        QTest::newRow("setCustomTexts, the same texts") << "setCustomTexts, the same texts" << 1;
        QTest::newRow("setCustomTexts, the title changed") << "setCustomTexts, the title changed" << 1;
        QTest::newRow("setCustomTexts, all three changed") << "setCustomTexts, all three changed" << 1;
    }

    void settersAndTheirSignal()
    {
        QFETCH(QString, setter);
        QSignalSpy spy(qtApp, &QtApplication::textChanged);
        // Each setter is called with the value it already holds unless the
        // row says otherwise: no setter compares, so every one that affects
        // the text emits anyway.
        QtApplication *app = qtApp;
        if (setter == "setEpisode") app->setEpisode(app->episode());
        if (setter == "nextEpisode") app->nextEpisode();
        if (setter == "setEpisodeFixed") app->setEpisodeFixed(app->episodeFixed());
        if (setter == "setCustomizedText") app->setCustomizedText(app->customizedText());
        if (setter == "setManualClose") app->setManualClose(true);
        if (setter == "setCustomTexts, the same texts") app->setCustomTexts(app->text1(), app->text2(), app->text3());
        if (setter == "setCustomTexts, the title changed")
            app->setCustomTexts(app->text1(), app->text2() + QStringLiteral(" II"), app->text3());
        if (setter == "setCustomTexts, all three changed")
            app->setCustomTexts(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"));
        QTEST(spy.count(), "emissions");
    }

    void setEpisodeSetsBothIndexes()
    {
        qtApp->setEpisode(6);
        QCOMPARE(qtApp->episode(), 6);
        QCOMPARE(qtApp->currentEpisode(), 6);
    }

    void setEpisodeFixedPutsTheCurrentEpisodeBack()
    {
        qtApp->setEpisode(2);
        qtApp->nextEpisode();
        qtApp->nextEpisode();
        QCOMPARE(qtApp->currentEpisode(), 4);
        QSignalSpy spy(qtApp, &QtApplication::textChanged);
        qtApp->setEpisodeFixed(false);
        QCOMPARE(qtApp->currentEpisode(), 2);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!qtApp->episodeFixed());
    }

    void nextEpisode_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("3 to 4") << 3 << 4;
        QTest::newRow("8 wraps to 0") << 8 << 0;
        QTest::newRow("12 gives 4") << 12 << 4;
        QTest::newRow("-5 gives -4") << -5 << -4;
        QTest::newRow("-1 gives 0") << -1 << 0;
        QTest::newRow("largest int, no overflow") << std::numeric_limits<int>::max() << 2;
    }

    void nextEpisode()
    {
        QFETCH(int, from);
        qtApp->setEpisode(from);
        qtApp->nextEpisode();
        QTEST(qtApp->currentEpisode(), "to");
        QCOMPARE(qtApp->episode(), from);
    }

    void customizedHtml_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("text3");
        QTest::addColumn<QString>("html");
        QTest::newRow("example") << "A" << "B" << "x\ny"
            << "<p align=\"center\">A<br></p><p align=\"center\">B<br></p><p align=\"justify\">x<br>y</p>";
        QTest::newRow("markup shows as written") << "<i>I</i>" << "A & \"B\"" << "x < y &amp; <img src=\"/dev/zero\">\n\nc"
            << "<p align=\"center\">&lt;i&gt;I&lt;/i&gt;<br></p><p align=\"center\">A &amp; &quot;B&quot;<br></p>"
               "<p align=\"justify\" style=\"margin-bottom:0px\">x &lt; y &amp;amp; &lt;img src=&quot;/dev/zero&quot;&gt;<br></p>"
               "<p align=\"justify\" style=\"margin-top:0px\">c</p>";
        // Each part between blank lines a paragraph, with the blank lines
        // after it; blank lines before the first stay line breaks.
        QTest::newRow("paragraphs") << "A" << "B" << "\n\na\nb\n\nc\n\n\nd\n"
            << "<p align=\"center\">A<br></p><p align=\"center\">B<br></p>"
               "<p align=\"justify\" style=\"margin-bottom:0px\"><br><br>a<br>b<br></p>"
               "<p align=\"justify\" style=\"margin-top:0px;margin-bottom:0px\">c<br><br></p>"
               "<p align=\"justify\" style=\"margin-top:0px\">d<br></p>";
        QTest::newRow("line feeds only replaced in the body") << "1\n2" << "3\n4" << "5\n6"
            << "<p align=\"center\">1\n2<br></p><p align=\"center\">3\n4<br></p><p align=\"justify\">5<br>6</p>";
        QTest::newRow("empty") << "" << "" << ""
            << "<p align=\"center\"><br></p><p align=\"center\"><br></p><p align=\"justify\"></p>";
    }

    void customizedHtml()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(QString, text3);
        qtApp->setCustomTexts(text1, text2, text3);
        QTEST(qtApp->customizedHtml(), "html");
    }

    // The same text given as the episode line, the title and the body: each
    // is cut to its own limit.
    void setterCutsTextsToTheirLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keptInALine"); // the episode line and the title
        QTest::addColumn<QString>("keptInTheBody");
        const int line = QtApplication::maxLineLength;
        const int body = QtApplication::maxBodyLength;
        const QString emoji = QString::fromUtf8("\U0001F600"); // a pair of surrogates
        QTest::newRow("at the line limit") << QString(line, 'a') << QString(line, 'a') << QString(line, 'a');
        QTest::newRow("past the line limit") << QString(line + 1, 'a') << QString(line, 'a') << QString(line + 1, 'a');
        QTest::newRow("a megabyte") << QString(1 << 20, 'b') << QString(line, 'b') << QString(body, 'b');
        // A pair of surrogates across a limit goes whole.
        QTest::newRow("emoji across the line limit")
            << QString(line - 1, 'a') + emoji << QString(line - 1, 'a') << QString(line - 1, 'a') + emoji;
        QTest::newRow("emoji across the body limit")
            << QString(body - 1, 'a') + emoji << QString(line, 'a') << QString(body - 1, 'a');
    }

    void setterCutsTextsToTheirLimits()
    {
        QFETCH(QString, text);
        qtApp->setCustomTexts(text, text, text);
        QTEST(qtApp->text1(), "keptInALine");
        QTEST(qtApp->text2(), "keptInALine");
        QTEST(qtApp->text3(), "keptInTheBody");
    }

    void clockCanBeSetAndCleared()
    {
        qtApp->setClock(1234);
        QCOMPARE(qtApp->elapsedMs(), qint64(1234));
        qtApp->clearClock();
        const qint64 running = qtApp->elapsedMs();
        QVERIFY(running >= 0 && running < 10 * 60 * 1000);
    }

    // The clock starts when every view that holds it has shown its first
    // frame, or clockHoldLimitMs after one did where another shows none.
    void clockWaitsForEveryView_data()
    {
        QTest::addColumn<int>("views");        // holding the clock
        QTest::addColumn<int>("releasing");    // of them, one after the other
        QTest::addColumn<bool>("startsAtOnce"); // with the last release
        QTest::addColumn<bool>("startsLater");  // within the hold's limit

        QTest::newRow("one view") << 1 << 1 << true << true;
        QTest::newRow("three views") << 3 << 3 << true << true;
        QTest::newRow("one of two") << 2 << 1 << false << true;
        QTest::newRow("none of two") << 2 << 0 << false << false;
    }

    void clockWaitsForEveryView()
    {
        QFETCH(int, views);
        QFETCH(int, releasing);
        QFETCH(bool, startsAtOnce);
        QFETCH(bool, startsLater);

        qtApp->m_clock->invalidate();
        std::vector<std::unique_ptr<QObject>> holders;
        for (int i = 0; i < views; ++i) {
            holders.push_back(std::make_unique<QObject>());
            qtApp->holdClock(holders.back().get());
            qtApp->holdClock(holders.back().get()); // shown again before its first frame
        }
        for (int i = 0; i < releasing; ++i) {
            QVERIFY(!qtApp->clockStarted());
            QCOMPARE(qtApp->elapsedMs(), qint64(0));
            qtApp->releaseClock(holders[size_t(i)].get());
        }
        QCOMPARE(qtApp->clockStarted(), startsAtOnce);
        if (startsLater && !startsAtOnce) {
            QTRY_VERIFY_WITH_TIMEOUT(qtApp->clockStarted(), QtApplication::clockHoldLimitMs + 5000);
        } else if (!startsLater) {
            QVERIFY(!qtApp->m_clockHoldLimit.isActive()); // nothing counts towards a start
            for (const auto &holder : holders)
                qtApp->releaseClock(holder.get());
            QVERIFY(qtApp->clockStarted());
        }
        // Started, it runs on: a later view changes nothing.
        QObject later;
        qtApp->holdClock(&later);
        QVERIFY(qtApp->m_clockHolders.isEmpty());
    }

    void clockStaysExactAfterThirtyDays()
    {
        const qint64 thirtyDays = 30LL * 24 * 3600 * 1000;
        qtApp->setClock(thirtyDays);
        const qint64 start = qtApp->elapsedMs();
        qtApp->setClock(thirtyDays + 40); // one frame later
        QCOMPARE(float(qtApp->elapsedMs() - start), 40.0f);
    }

#ifdef Q_OS_LINUX
    // Whatever stands at the settings path that cannot be read whole or
    // replaced as a regular file, saving says why and leaves it exactly as
    // it was; reading it never waits (a pipe without a writer) and gives the
    // defaults.
    void unsavableSettingsStayAsTheyWere_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a link to a pipe") << "link to a pipe";
        QTest::newRow("a link to a device node") << "link to a device";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a file over 64 MiB") << "large file";
        QTest::newRow("a full disk") << "full disk";
    }

    void unsavableSettingsStayAsTheyWere()
    {
        QFETCH(QString, what);
        const QString path = settingsFile();
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QByteArray small = "[General]\nEpisode=5\nText1=Mine\n";
        const auto describe = [&path] {
            const QFileInfo info(path);
            return QStringLiteral("%1 %2 %3").arg(info.isSymLink()).arg(info.isFile()).arg(info.size());
        };
        // What a link at the settings path leads to.
        const QString node = path + QStringLiteral(".node");
        if (what == QLatin1String("pipe")) {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (what == QLatin1String("link to a pipe")) {
            QCOMPARE(mkfifo(QFile::encodeName(node).constData(), 0600), 0);
            QVERIFY(QFile::link(node, path));
        } else if (what == QLatin1String("link to a device")) {
            // A node of the test's own, for the device that discards what is
            // written to it: never one of the machine's.
            if (mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("only root may make a device node");
            QVERIFY(QFile::link(node, path));
        } else if (what == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (what == QLatin1String("large file")) {
            storeRaw(small);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(65 * 1024 * 1024)); // sparse: no disk taken
        } else {
            storeRaw(small);
        }
        const QString before = describe();
        QByteArray content;
        if (QFileInfo(path).isFile()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            content = file.read(1024);
        }

        qtApp->setEpisode(7);
        QString error;
        if (what == QLatin1String("full disk")) {
            // Files of this process may grow to 64 bytes, less than the
            // settings take: writing fails as on a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit saved{};
            getrlimit(RLIMIT_FSIZE, &saved);
            rlimit tiny = saved;
            tiny.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &tiny);
            error = qtApp->saveSettings();
            setrlimit(RLIMIT_FSIZE, &saved);
        } else {
            error = qtApp->saveSettings();
        }
        QVERIFY2(!error.isEmpty(), qPrintable(what));
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QCOMPARE(describe(), before);
        if (QFileInfo(path).isFile()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.read(1024), content);
        }
        // Nothing left beside it: no half-written file.
        const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : left)
            QVERIFY2(name == QFileInfo(path).fileName() || name == QFileInfo(node).fileName(), qPrintable(name));

        if (QFileInfo(path).isDir())
            QVERIFY(QDir(path).removeRecursively());
        QFile::remove(path);
        QFile::remove(node);
    }

    // Files and folders the user may not read or write: what could be read
    // is loaded, and saving says why it cannot and changes nothing. A file
    // that could not be read whole is never replaced by the defaults. Run
    // as root, the test takes the rights of the unprivileged "nobody" for
    // the load and the save (root's own would override every mode).
    void unwritableSettingsStayAsTheyWere_data()
    {
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("episodeRead"); // what loading gives
        QTest::newRow("file mode 000") << 0000 << 0755 << 3;
        QTest::newRow("file mode 444") << 0444 << 0755 << 5;
        QTest::newRow("write-only file, mode 200") << 0200 << 0755 << 3;
        QTest::newRow("read-only folder") << 0644 << 0555 << 5;
    }

    void unwritableSettingsStayAsTheyWere()
    {
        QFETCH(int, fileMode);
        QFETCH(int, folderMode);
        QFETCH(int, episodeRead);
        const QString path = settingsFile();
        const QByteArray file = QFile::encodeName(path);
        const QString folderPath = QFileInfo(path).absolutePath();
        const QByteArray folder = QFile::encodeName(folderPath);
        const QByteArray top = QFile::encodeName(korvanel::test::configFolder().path());
        QDir().mkpath(folderPath);
        const QByteArray small = "[General]\nEpisode=5\nText1=Mine\n";
        storeRaw(small);

        const bool root = geteuid() == 0;
        const passwd *nobody = root ? getpwnam("nobody") : nullptr;
        if (root && !nobody)
            QSKIP("running as root, and no user \"nobody\" to take the rights of");
        if (root) {
            QCOMPARE(chown(folder.constData(), nobody->pw_uid, nobody->pw_gid), 0);
            QCOMPARE(chown(file.constData(), nobody->pw_uid, nobody->pw_gid), 0);
            QCOMPARE(chmod(top.constData(), 0711), 0); // a private temporary folder
        }
        QCOMPARE(chmod(file.constData(), mode_t(fileMode)), 0);
        QCOMPARE(chmod(folder.constData(), mode_t(folderMode)), 0);
        const auto restore = qScopeGuard([&] {
            if (root) {
                if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0)
                    qFatal("cannot take root's rights back");
                chmod(top.constData(), 0700);
                if (chown(folder.constData(), 0, 0) != 0)
                    qWarning("the settings folder stays nobody's");
            }
            chmod(folder.constData(), 0755);
            QFile::remove(path);
        });
        // Real and effective ids both (access() asks about the real one);
        // root stays the saved one, to come back to.
        if (root) {
            QCOMPARE(setresgid(nobody->pw_gid, nobody->pw_gid, 0), 0);
            QCOMPARE(setresuid(nobody->pw_uid, nobody->pw_uid, 0), 0);
        }

        qtApp->loadSettings();
        QCOMPARE(qtApp->episode(), episodeRead);
        qtApp->setEpisode(7);
        const QString error = qtApp->saveSettings();
        if (root) {
            QCOMPARE(setresuid(0, 0, 0), 0);
            QCOMPARE(setresgid(0, 0, 0), 0);
        }

        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QFile stored(path);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), small);
        QCOMPARE(int(QFileInfo(path).permissions() & QFileDevice::ReadOwner) != 0, (fileMode & 0400) != 0);
        QCOMPARE(QDir(folderPath).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(path).fileName()});
    }
#endif
};

KORVANEL_TEST_MAIN(TestApplication)
#include "tst_application.moc"
