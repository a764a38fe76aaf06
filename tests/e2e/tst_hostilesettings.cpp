// Settings files as a hostile but realistic user leaves them (edited by
// hand, pasted into, broken by another program, saved in another encoding),
// run through the real Korvanel.scr in each of its modes: it must start,
// stay responsive to input, end with 0, and write (only when the settings
// dialog closes) what the user changed and the settings the file lacked,
// leaving every other byte as it was; a file it cannot write without
// breaking it, it leaves alone and says so.

#include "conffile.h"
#include "hostwindow.h"
#include "testmain.h"
#include "xsession.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QRect screen(0, 0, 1280, 720);

// A serialized string list that claims 2^31 - 1 entries.
const QByteArray hugeList = QByteArrayLiteral("@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)");

QByteArray nested(const QByteArray &open, int depth, const QByteArray &inner)
{
    return open.repeated(depth) + inner;
}

// Plain text of about size bytes, ending in a full stop (a value's
// trailing spaces are no part of it when read).
QByteArray prose(int size)
{
    QByteArray text;
    while (text.size() < size)
        text += "The build server trembles, and nobody remembers what the code was meant to do. ";
    return text.trimmed();
}

const QStringList settingKeys{"ManualClose", "CustomizedText", "Episode", "EpisodeFixed", "Text1", "Text2", "Text3"};

// What the file holds once the settings dialog closed with nothing changed,
// as the saver reads it: the defaults of the settings it lacked, and the
// values listed, an invalid one for a value it holds that reads as none.
QVariantMap expected(const QVariantMap &values)
{
    QVariantMap all{{"ManualClose", false}, {"CustomizedText", false}, {"Episode", 3}, {"EpisodeFixed", false},
                    {"Text1", QString::fromLatin1(QtApplication::defaultText1)},
                    {"Text2", QString::fromLatin1(QtApplication::defaultText2)},
                    {"Text3", QString::fromLatin1(QtApplication::defaultText3)}};
    for (auto it = values.begin(); it != values.end(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

// Every key with a value that reads as none.
QVariantMap unreadable()
{
    QVariantMap none;
    for (const QString &key : settingKeys)
        none.insert(key, QVariant());
    return none;
}

} // namespace

class TestHostileSettings : public QObject
{
    Q_OBJECT

    static void addRows()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QVariantMap>("writtenBack");
        QTest::addColumn<bool>("refused"); // the dialog cannot save, and says why

        QByteArray everyKey = "[General]\n";
        for (const QString &key : settingKeys)
            everyKey += key.toLatin1() + '=' + hugeList + '\n';
        QTest::newRow("serialized value in every key") << everyKey << unreadable() << false;
        QTest::newRow("serialized value in one key")
            << "[General]\nEpisode=5\nText1=" + hugeList + "\n" << expected({{"Episode", 5}, {"Text1", QVariant()}})
            << false;
        QTest::newRow("largest int episode") << QByteArray("[General]\nEpisode=2147483647\nCustomizedText=true\n")
                                             << expected({{"Episode", 2147483647}, {"CustomizedText", true}}) << false;
        QTest::newRow("text with commas") << QByteArray("[General]\nText1=Chapter one, revised\n")
                                          << expected({{"Text1", "Chapter one, revised"}}) << false;

        const QByteArray tables = nested("<table><tr><td>", 20, "deep");
        QTest::newRow("tables 20 deep") << "[General]\nCustomizedText=true\nText3=" + tables + "\n"
                                        << expected({{"CustomizedText", true}, {"Text3", QString::fromLatin1(tables)}})
                                        << false;
        const QByteArray divs = nested("<div>", 20000, "deep");
        QTest::newRow("20,000 nested divs")
            << "[General]\nCustomizedText=true\nText3=" + divs + "\n"
            << expected({{"CustomizedText", true}, {"Text3", QString::fromLatin1(divs)}}) << false;
        // Unquoted and single-quoted attributes: a double quote in the file
        // would be read as quoting the value.
        const QByteArray files = "<img src=/dev/zero> <table background=/etc/shadow><tr><td>x</td></tr></table>"
                                 " <p style='background: url(/dev/zero)'>y</p>";
        QTest::newRow("markup naming files") << "[General]\nCustomizedText=true\nText3=" + files + "\n"
                                             << expected({{"CustomizedText", true}, {"Text3", QString::fromLatin1(files)}})
                                             << false;
        QTest::newRow("a megabyte of text")
            << "[General]\nCustomizedText=true\nText3=" + prose(1024 * 1024) + "\n"
            << expected({{"CustomizedText", true}, {"Text3", QString::fromLatin1(prose(1024 * 1024))}}) << false;
        QTest::newRow("old Mac line ends") << QByteArray("[General]\rEpisode=5\rCustomizedText=true\rText1=Mac\r")
                                           << expected({{"Episode", 5}, {"CustomizedText", true}, {"Text1", "Mac"}})
                                           << false;
        QTest::newRow("garbage") << QByteArrayLiteral("\x01[\n==\n\"\\\nEpisode=\"7\n\x01\x02") << expected({{"Episode", 7}})
                                 << false;
        QTest::newRow("a byte-order mark before the first key")
            << QByteArray("\xEF\xBB\xBF" "Episode=2\nText1=\xC3\x89pisode\n")
            << expected({{"Episode", 2}, {"Text1", QStringLiteral("\u00C9pisode")}}) << false;
        // Not UTF-8 text: ASCII lines put into it would break it.
        QTest::newRow("binary garbage") << QByteArrayLiteral("\x00\xff\xfe[\n==\n\"\\\nEpisode=\"7\n\x01\x02")
                                        << unreadable() << true;
        QByteArray utf16 = QByteArrayLiteral("\xff\xfe");
        for (const char c : QByteArray("[General]\r\nEpisode=5\r\nCustomizedText=true\r\n"))
            utf16 += QByteArray(1, c) + '\0';
        QTest::newRow("UTF-16 with its byte-order mark") << utf16 << unreadable() << true;
    }

    // Closes the settings dialog (its window: settings) with Escape, and
    // where it cannot save, the message box that says why with Return; it
    // must then end with 0.
    void closeDialog(QProcess &dialog, quint32 settings, bool refused)
    {
        const qint64 pid = dialog.processId();
        m_session->xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        if (refused) {
            QList<quint32> windows;
            QVERIFY2(waitFor([&] {
                         windows = m_session->visibleWindows(pid);
                         return windows.size() == 1 && windows.first() != settings;
                     }, 30000),
                     "no message box");
            m_session->xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(windows.first())});
            m_session->xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        }
        QVERIFY(endsWithZero(dialog, refused ? 5000 : 1000));
    }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<XSession>();
        QVERIFY(m_session->isReady());
    }

    void cleanupTestCase() { m_session.reset(); }

    // Full screen: a key ends the saver within a second, nothing is written.
    void runMode_data() { addRows(); }
    void runMode()
    {
        QFETCH(QByteArray, content);
        m_session->writeSettingsFile(content);
        std::unique_ptr<QProcess> saver = m_session->startFullScreen({screen});
        QVERIFY2(saver, "no full-screen window");
        m_session->xdotool({QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY(endsWithZero(*saver, 1000));
        QCOMPARE(m_session->settingsFile(), content);
    }

    // The settings dialog opens and closes on Escape; the file then holds
    // what it held and the defaults of the settings it lacked, or where the
    // dialog cannot save, it says so and the file is left as it was.
    void configureMode_data() { addRows(); }
    void configureMode()
    {
        QFETCH(QByteArray, content);
        QFETCH(QVariantMap, writtenBack);
        QFETCH(bool, refused);
        m_session->writeSettingsFile(content);
        quint32 window = 0;
        std::unique_ptr<QProcess> saver = m_session->startDialog({QStringLiteral("/c")}, &window);
        QVERIFY2(saver, "no settings dialog");
        QCOMPARE(m_session->settingsFile(), content); // nothing written while it is open
        closeDialog(*saver, window, refused);
        if (QTest::currentTestFailed())
            return;
        if (refused)
            QCOMPARE(m_session->settingsFile(), content);

        // As the saver reads them at its next start. (The toolkit's reader
        // may not see them: the rest of the file is kept as it was, and a
        // quote opened in garbage there runs on to the end of the file.)
        const ConfFile stored(m_session->configFolder() + QStringLiteral("/Korvanel/Korvanel.conf"));
        for (auto it = writtenBack.begin(); it != writtenBack.end(); ++it) {
            const QVariant value = stored.value(it.key());
            QCOMPARE(value.isValid(), it.value().isValid());
            QCOMPARE(value.toString(), it.value().toString());
        }
    }

    // Closing the dialog writes what the user changed in it and leaves the
    // rest of the file byte for byte: a byte-order mark, texts over their
    // limits (which the saver cuts), values it cannot read.
    void configureModeKeepsWhatNobodyChanged_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("keys"); // pressed in the dialog before Escape
        QTest::addColumn<QByteArray>("saved");

        // Every key there: none is added. The episode list has the focus
        // first, "Episode fixed" follows it.
        const QByteArray mark = "\xEF\xBB\xBF";
        const QByteArray plain = "Episode=2\nManualClose=false\nCustomizedText=false\nEpisodeFixed=false\n"
                                 "Text1=One\nText2=Two\nText3=Three\n";
        QTest::newRow("a byte-order mark, nothing changed") << mark + plain << QStringList() << mark + plain;
        QTest::newRow("a byte-order mark, the next episode chosen")
            << mark + plain << QStringList{"Down"} << mark + QByteArray(plain).replace("Episode=2", "Episode=3");

        const QByteArray kept = "[General]\nManualClose=false\nCustomizedText=true\nEpisode=" + hugeList
            + "\nEpisodeFixed=false\nText1=" + QByteArray(2 * QtApplication::maxLineLength, 'I')
            + "\nText2=@Rect(1 2 3 4)\nText3=" + prose(3 * QtApplication::maxBodyLength) + "\n";
        QTest::newRow("long texts and serialized values, nothing changed") << kept << QStringList() << kept;
        QTest::newRow("long texts and serialized values, the episode fixed")
            << kept << QStringList{"Tab", "space"} << QByteArray(kept).replace("EpisodeFixed=false", "EpisodeFixed=true");
    }

    void configureModeKeepsWhatNobodyChanged()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, keys);
        m_session->writeSettingsFile(content);
        quint32 window = 0;
        std::unique_ptr<QProcess> saver = m_session->startDialog({QStringLiteral("/c")}, &window);
        QVERIFY2(saver, "no settings dialog");
        for (const QString &key : keys)
            m_session->xdotool({QStringLiteral("key"), key});
        closeDialog(*saver, window, false);
        if (QTest::currentTestFailed())
            return;
        QTEST(m_session->settingsFile(), "saved");
    }

    // The preview draws in its host and ends with it; nothing is written.
    void previewMode_data() { addRows(); }
    void previewMode()
    {
        QFETCH(QByteArray, content);
        m_session->writeSettingsFile(content);
        HostWindow host(m_session->display(), 152, 112);
        std::unique_ptr<QProcess> saver = m_session->startSaver({QStringLiteral("/p"), QString::number(host.id())});
        KORVANEL_TRY_COMPARE(host.children().size(), 1, 15000);
        host.destroy();
        // One host check a second, once the preview is up and drawing.
        QVERIFY(endsWithZero(*saver, 10000));
        QCOMPARE(m_session->settingsFile(), content);
    }

    // A pipe at the settings path with no writer: the saver and the dialog
    // open as ever (reading would wait for a writer forever); closing the
    // dialog says in a message box that the settings were not saved, and the
    // pipe stays a pipe.
    void aPipeAtTheSettingsPath()
    {
        const QString path = m_session->configFolder() + QStringLiteral("/Korvanel/Korvanel.conf");
        QFile::remove(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);

        std::unique_ptr<QProcess> saver = m_session->startFullScreen({screen});
        QVERIFY2(saver, "no full-screen window");
        m_session->xdotool({QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY(endsWithZero(*saver, 5000));

        quint32 window = 0;
        std::unique_ptr<QProcess> dialog = m_session->startDialog({QStringLiteral("/c")}, &window);
        QVERIFY2(dialog, "no settings dialog");
        closeDialog(*dialog, window, true);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
        QFile::remove(path);
    }

private:
    std::unique_ptr<XSession> m_session;
};

KORVANEL_TEST_MAIN(TestHostileSettings)
#include "tst_hostilesettings.moc"
