// Settings files as a hostile but realistic user leaves them (edited by
// hand, pasted into, broken by another program), run through the real
// Korvanel.scr in each of its modes: it must start, stay responsive to
// input, end with 0, and write back what was plainly meant (only when the
// settings dialog closes).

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

// What the settings dialog writes back for a file whose values give every
// default but the ones listed.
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

} // namespace

class TestHostileSettings : public QObject
{
    Q_OBJECT

    static void addRows()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QVariantMap>("writtenBack");

        QByteArray everyKey = "[General]\n";
        for (const char *key : {"ManualClose", "CustomizedText", "Episode", "EpisodeFixed", "Text1", "Text2", "Text3"})
            everyKey += QByteArray(key) + '=' + hugeList + '\n';
        QTest::newRow("serialized value in every key") << everyKey << expected({});
        QTest::newRow("serialized value in one key")
            << "[General]\nEpisode=5\nText1=" + hugeList + "\n" << expected({{"Episode", 5}});
        QTest::newRow("largest int episode") << QByteArray("[General]\nEpisode=2147483647\nCustomizedText=true\n")
                                             << expected({{"CustomizedText", true}});
        QTest::newRow("text with commas") << QByteArray("[General]\nText1=Chapter one, revised\n")
                                          << expected({{"Text1", "Chapter one, revised"}});

        const QByteArray tables = nested("<table><tr><td>", 20, "deep");
        QTest::newRow("tables 20 deep") << "[General]\nCustomizedText=true\nText3=" + tables + "\n"
                                        << expected({{"CustomizedText", true}, {"Text3", QString::fromLatin1(tables)}});
        const QByteArray divs = nested("<div>", 20000, "deep");
        QTest::newRow("20,000 nested divs")
            << "[General]\nCustomizedText=true\nText3=" + divs + "\n"
            << expected({{"CustomizedText", true}, {"Text3", QString::fromLatin1(divs.left(QtApplication::maxBodyLength))}});
        // Unquoted and single-quoted attributes: a double quote in the file
        // would be read as quoting the value.
        const QByteArray files = "<img src=/dev/zero> <table background=/etc/shadow><tr><td>x</td></tr></table>"
                                 " <p style='background: url(/dev/zero)'>y</p>";
        QTest::newRow("markup naming files") << "[General]\nCustomizedText=true\nText3=" + files + "\n"
                                             << expected({{"CustomizedText", true}, {"Text3", QString::fromLatin1(files)}});
        QByteArray prose;
        while (prose.size() < 1024 * 1024)
            prose += "The build server trembles, and nobody remembers what the code was meant to do. ";
        QTest::newRow("a megabyte of text")
            << "[General]\nCustomizedText=true\nText3=" + prose + "\n"
            << expected({{"CustomizedText", true}, {"Text3", QString::fromLatin1(prose.left(QtApplication::maxBodyLength))}});
        QTest::newRow("old Mac line ends") << QByteArray("[General]\rEpisode=5\rCustomizedText=true\rText1=Mac\r")
                                           << expected({{"Episode", 5}, {"CustomizedText", true}, {"Text1", "Mac"}});
        QTest::newRow("binary garbage") << QByteArrayLiteral("\x00\xff\xfe[\n==\n\"\\\nEpisode=\"7\n\x01\x02") << expected({{"Episode", 7}});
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

    // The settings dialog opens, closes on Escape, and writes back what the
    // file plainly meant.
    void configureMode_data() { addRows(); }
    void configureMode()
    {
        QFETCH(QByteArray, content);
        QFETCH(QVariantMap, writtenBack);
        m_session->writeSettingsFile(content);
        std::unique_ptr<QProcess> saver = m_session->startDialog({QStringLiteral("/c")});
        QVERIFY2(saver, "no settings dialog");
        QCOMPARE(m_session->settingsFile(), content); // nothing written while it is open
        m_session->xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(endsWithZero(*saver, 1000));

        // As the saver reads them at its next start. (The toolkit's reader
        // may not see them: the rest of the file is kept as it was, and a
        // quote opened in garbage there runs on to the end of the file.)
        const ConfFile stored(m_session->configFolder() + QStringLiteral("/Korvanel/Korvanel.conf"));
        for (auto it = writtenBack.begin(); it != writtenBack.end(); ++it)
            QCOMPARE(stored.value(it.key()).toString(), it.value().toString());
    }

    // The preview draws in its host and ends with it; nothing is written.
    void previewMode_data() { addRows(); }
    void previewMode()
    {
        QFETCH(QByteArray, content);
        m_session->writeSettingsFile(content);
        HostWindow host(m_session->display(), 152, 112);
        std::unique_ptr<QProcess> saver = m_session->startSaver({QStringLiteral("/p"), QString::number(host.id())});
        QTRY_COMPARE_WITH_TIMEOUT(host.children().size(), 1, 15000);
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

        std::unique_ptr<QProcess> dialog = m_session->startDialog({QStringLiteral("/c")});
        QVERIFY2(dialog, "no settings dialog");
        const qint64 pid = dialog->processId();
        const quint32 settings = m_session->visibleWindows(pid).first();
        QList<quint32> windows;
        m_session->xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY2(waitFor([&] {
                     windows = m_session->visibleWindows(pid);
                     return windows.size() == 1 && windows.first() != settings;
                 }, 30000),
                 "no message box");
        m_session->xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(windows.first())});
        m_session->xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY(endsWithZero(*dialog, 5000));
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
        QFile::remove(path);
    }

private:
    std::unique_ptr<XSession> m_session;
};

KORVANEL_TEST_MAIN(TestHostileSettings)
#include "tst_hostilesettings.moc"
