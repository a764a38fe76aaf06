// Configure mode end to end on Windows: Korvanel.scr opens its settings
// dialog, the user closes it, and the seven values are in the registry as
// the system's reg tool reads them.

#include "rarecharacters.h"
#include "testmain.h"
#include "winsession.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

using namespace winsession;

namespace {

using Registry = QMap<QString, QPair<QString, QString>>;

// What the dialog writes when nothing was stored: the defaults.
Registry defaults()
{
    return {{"ManualClose", {"REG_SZ", "false"}},
            {"CustomizedText", {"REG_SZ", "false"}},
            {"Episode", {"REG_DWORD", "0x3"}},
            {"EpisodeFixed", {"REG_SZ", "false"}},
            {"Text1", {"REG_SZ", "Episode X"}},
            {"Text2", {"REG_SZ", "THE SOFTWARE DEVELOPER"}}};
}

} // namespace

Q_DECLARE_METATYPE(Registry)

class TestWindowsConfigureMode : public QObject
{
    Q_OBJECT

    // Starts the saver with the arguments and waits for its one window: the
    // settings dialog, at its own size rather than full screen.
    static std::unique_ptr<Process> startDialog(const QStringList &arguments, quintptr *dialog)
    {
        std::unique_ptr<Process> saver = startSaver(arguments);
        const bool shown = waitFor([&] {
            const QList<quintptr> windows = visibleWindows(saver->processId());
            if (windows.size() != 1)
                return false;
            *dialog = windows.first();
            return true;
        }, 60000);
        if (!shown) {
            qWarning("saver %s", saver->isRunning()
                                     ? "running" : qPrintable(QStringLiteral("ended with %1").arg(saver->exitCode())));
            stop(*saver);
            saver.reset();
        }
        return saver;
    }

private slots:
    void init() { clearSettings(); }

    void closingWritesTheSevenValues_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no argument") << QStringList{};
        QTest::newRow("/c") << QStringList{"/c"};
    }

    void closingWritesTheSevenValues()
    {
        QFETCH(QStringList, arguments);
        quintptr dialog = 0;
        std::unique_ptr<Process> saver = startDialog(arguments, &dialog);
        QVERIFY2(saver, "no settings dialog");
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect shown = geometry(dialog);
        QVERIFY2(shown.width() < screen.width() && shown.height() < screen.height(), "a full-screen window opened");
        QVERIFY2(queryRegistry().isEmpty(), "values were written while the dialog is open");
        QVERIFY2(!hasOwnIcon(dialog), "an icon of its own hides the executable's icon group");

        winsession::close(dialog);
        QVERIFY(endsWithZero(*saver, 30000));

        const Registry stored = queryRegistry();
        QCOMPARE(stored.size(), 7);
        const Registry expected = defaults();
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(stored.value(it.key()), it.value());
        QCOMPARE(stored.value("Text3").first, QStringLiteral("REG_SZ"));
        QVERIFY(stored.value("Text3").second.startsWith(QLatin1String("It is in a period of dark times")));
    }

    void theExecutableCarriesItsIconGroup()
    {
        // 256 pixels as PNG, 128, 64, 48, 32 and 16.
        QCOMPARE(iconGroupImages(saverPath(), QStringLiteral("IDI_ICON1")), 6);
    }

    // What Screen Saver Settings list (string 1) and the file's Properties
    // show; the file ships without its symbols, which lie beside it.
    void theExecutableCarriesItsNameAndVersion_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("description") << "FileDescription" << "Korvanel screen saver";
        QTest::newRow("product") << "ProductName" << "Korvanel";
        QTest::newRow("file version") << "FileVersion" << KORVANEL_VERSION;
        QTest::newRow("product version") << "ProductVersion" << KORVANEL_VERSION;
        QTest::newRow("company") << "CompanyName" << "The Korvanel authors";
        QTest::newRow("copyright") << "LegalCopyright" << "Copyright (c) 2026 the Korvanel authors";
    }

    void theExecutableCarriesItsNameAndVersion()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QCOMPARE(versionValue(saverPath(), name), value);
        QCOMPARE(stringResource(saverPath(), 1), QStringLiteral("Korvanel"));
    }

    // The values stored beforehand are read as on Linux: what is plainly
    // meant is taken, and a value of the wrong type or out of range gives
    // its key's default. Nothing being changed, each stays as it was, in
    // its own type, and only the values the key lacked are added, in the
    // types the program writes.
    void storedValuesAreLoaded_data()
    {
        QTest::addColumn<Registry>("before");
        QTest::addColumn<Registry>("after");
        QTest::newRow("as the dialog writes them")
            << Registry{{"ManualClose", {"REG_SZ", "true"}}, {"CustomizedText", {"REG_SZ", "true"}},
                        {"Episode", {"REG_DWORD", "6"}}, {"EpisodeFixed", {"REG_SZ", "true"}},
                        {"Text1", {"REG_SZ", "Episode XII"}}, {"Text2", {"REG_SZ", "THE LONG WEEKEND"}},
                        {"Text3", {"REG_SZ", "One line."}}}
            << Registry{{"ManualClose", {"REG_SZ", "true"}}, {"CustomizedText", {"REG_SZ", "true"}},
                        {"Episode", {"REG_DWORD", "0x6"}}, {"EpisodeFixed", {"REG_SZ", "true"}},
                        {"Text1", {"REG_SZ", "Episode XII"}}, {"Text2", {"REG_SZ", "THE LONG WEEKEND"}},
                        {"Text3", {"REG_SZ", "One line."}}};
        QTest::newRow("episode outside the list")
            << Registry{{"Episode", {"REG_DWORD", "12"}}}
            << Registry{{"Episode", {"REG_DWORD", "0xc"}}, {"EpisodeFixed", {"REG_SZ", "false"}}};
        QTest::newRow("wrong types")
            << Registry{{"ManualClose", {"REG_DWORD", "1"}}, {"CustomizedText", {"REG_SZ", "maybe"}},
                        {"Episode", {"REG_SZ", "abc"}}, {"Text1", {"REG_DWORD", "42"}}}
            << Registry{{"ManualClose", {"REG_DWORD", "0x1"}}, {"CustomizedText", {"REG_SZ", "maybe"}},
                        {"Episode", {"REG_SZ", "abc"}}, {"Text1", {"REG_DWORD", "0x2a"}},
                        {"EpisodeFixed", {"REG_SZ", "false"}}};
        QTest::newRow("serialized value and a text with commas")
            << Registry{{"Text1", {"REG_SZ", "@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)"}},
                        {"Text2", {"REG_SZ", "Chapter one, revised"}}, {"Episode", {"REG_SZ", "7"}}}
            << Registry{{"Text1", {"REG_SZ", "@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)"}},
                        {"Text2", {"REG_SZ", "Chapter one, revised"}}, {"Episode", {"REG_SZ", "7"}},
                        {"ManualClose", {"REG_SZ", "false"}}};
    }

    void storedValuesAreLoaded()
    {
        QFETCH(Registry, before);
        QFETCH(Registry, after);
        for (auto it = before.begin(); it != before.end(); ++it)
            QVERIFY(addRegistryValue(it.key(), it.value().first, it.value().second));

        quintptr dialog = 0;
        std::unique_ptr<Process> saver = startDialog({QStringLiteral("/c")}, &dialog);
        QVERIFY2(saver, "no settings dialog");
        winsession::close(dialog);
        QVERIFY(endsWithZero(*saver, 30000));

        const Registry stored = queryRegistry();
        QCOMPARE(stored.size(), 7);
        for (auto it = after.begin(); it != after.end(); ++it)
            QCOMPARE(stored.value(it.key()), it.value());
    }

    // Values another program writes while the dialog is open stay as that
    // program wrote them when the user changed nothing; what the key still
    // lacks is added.
    void valuesWrittenMeanwhileStay()
    {
        QVERIFY(addRegistryValue(QStringLiteral("ManualClose"), QStringLiteral("REG_SZ"), QStringLiteral("false")));
        quintptr dialog = 0;
        std::unique_ptr<Process> saver = startDialog({QStringLiteral("/c")}, &dialog);
        QVERIFY2(saver, "no settings dialog");
        QVERIFY(addRegistryValue(QStringLiteral("Episode"), QStringLiteral("REG_DWORD"), QStringLiteral("7")));
        QVERIFY(addRegistryValue(QStringLiteral("Text1"), QStringLiteral("REG_SZ"), QStringLiteral("External")));
        QVERIFY(addRegistryValue(QStringLiteral("EpisodeFixed"), QStringLiteral("REG_SZ"), QStringLiteral("true")));
        winsession::close(dialog);
        QVERIFY(endsWithZero(*saver, 30000));

        const Registry stored = queryRegistry();
        QCOMPARE(stored.size(), 7);
        QCOMPARE(stored.value("Episode"), qMakePair(QStringLiteral("REG_DWORD"), QStringLiteral("0x7")));
        QCOMPARE(stored.value("Text1"), qMakePair(QStringLiteral("REG_SZ"), QStringLiteral("External")));
        QCOMPARE(stored.value("EpisodeFixed"), qMakePair(QStringLiteral("REG_SZ"), QStringLiteral("true")));
        QCOMPARE(stored.value("Text2"), qMakePair(QStringLiteral("REG_SZ"), QStringLiteral("THE SOFTWARE DEVELOPER")));
    }

    // A stored text of characters the chosen fonts lack: the live view lays
    // it out as its intro ends, and closing the dialog stores it back as it
    // was read.
    void rareCharactersInTheStoredText_data() { korvanel::test::addRareCharacterGroupRows(); }

    void rareCharactersInTheStoredText()
    {
        QFETCH(QString, text);
        writeSettings({{"CustomizedText", true}, {"Text1", text}, {"Text2", text}, {"Text3", text}});
        quintptr dialog = 0;
        std::unique_ptr<Process> saver = startDialog({QStringLiteral("/c")}, &dialog);
        QVERIFY2(saver, "no settings dialog");

        QVERIFY2(waitFor([&] {
            return !saver->isRunning() || showsTheLogo(grabScreen(geometry(dialog)));
        }, 60000), "the live view's intro never ended");
        QVERIFY2(saver->isRunning(), "the dialog ended by itself");

        winsession::close(dialog);
        QVERIFY(endsWithZero(*saver, 30000));
        const QSettings stored(settingsKey(), QSettings::NativeFormat);
        for (const char *key : {"Text1", "Text2", "Text3"})
            QCOMPARE(stored.value(QLatin1String(key)).toString(), text);
    }
};

KORVANEL_TEST_MAIN(TestWindowsConfigureMode)
#include "tst_windowsconfiguremode.moc"
