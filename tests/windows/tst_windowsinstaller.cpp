// The installer end to end on Windows, run as an administrator runs it
// (/S): it puts the screen saver and its Apps & features entry in place,
// the installed saver opens its settings, the current screen saver is made
// Korvanel only when asked and put back afterwards, and the uninstaller
// takes away everything the installer added and nothing else. Under Wine
// every user is an administrator.

#include "testmain.h"
#include "winsession.h"

#include <QDir>
#include <QFile>

#include <windows.h>
#include <shlobj.h>

using namespace winsession;

namespace {

using Registry = QMap<QString, QPair<QString, QString>>;

// Where Windows keeps the user's screen saver, and the two values there.
const QString desktopKey = QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Desktop");
const QString saverValue = QStringLiteral("SCRNSAVE.EXE");
const QString activeValue = QStringLiteral("ScreenSaveActive");

// The folders of Apps & features entries, in the 64-bit and the 32-bit view.
const QString uninstallKeys = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
const QString uninstallKeys32 =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
const QString uninstallKey = uninstallKeys + QStringLiteral("\\Korvanel");

// Installing unpacks and writes some 45 MB: seconds under Wine, but a busy
// machine gets five minutes.
const int setupTimeoutMs = 300000;

QString knownFolder(int csidl)
{
    wchar_t path[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return QString();
    return QString::fromWCharArray(path);
}

// The 64-bit System32, where the Screen Saver Settings find a 64-bit saver.
QString installedSaver()
{
    return knownFolder(CSIDL_SYSTEM) + QStringLiteral("\\Korvanel.scr");
}

QString uninstaller()
{
    return knownFolder(CSIDL_PROGRAM_FILES) + QStringLiteral("\\Korvanel\\Uninstall.exe");
}

QString quoted(const QString &path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

QString quietUninstall()
{
    return quoted(uninstaller()) + QStringLiteral(" /S");
}

// The installer of the build, beside Korvanel.scr.
QString installer()
{
    return QDir::toNativeSeparators(
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../" KORVANEL_INSTALLER_NAME)));
}

int install(const QStringList &switches)
{
    return runToTheEnd(quoted(installer()) + QLatin1Char(' ') + switches.join(QLatin1Char(' ')), setupTimeoutMs);
}

QStringList lines(const Registry &values)
{
    QStringList result;
    for (auto it = values.begin(); it != values.end(); ++it)
        result << it.key() + QLatin1Char(' ') + it.value().first + QLatin1Char(' ') + it.value().second;
    return result;
}

// Everything an installer could leave behind, by where it is: the values of
// the user's desktop and Korvanel settings keys, the keys below the software
// and uninstall keys of the user and the machine in both views, and the
// entries of the system's folders, the program folders and the start menus
// and desktops.
using Snapshot = QMap<QString, QStringList>;

Snapshot snapshot()
{
    Snapshot result;
    for (const QString &key : {desktopKey, settingsKey()})
        result.insert(QStringLiteral("values of ") + key, lines(queryRegistry(key)));
    for (const QString &key : {QStringLiteral("HKEY_CURRENT_USER\\Software"), settingsKey(),
                               QStringLiteral("HKEY_LOCAL_MACHINE\\Software"),
                               QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\WOW6432Node"), uninstallKeys,
                               uninstallKeys32})
        result.insert(QStringLiteral("keys below ") + key, registrySubkeys(key));
    for (int csidl : {CSIDL_WINDOWS, CSIDL_SYSTEM, CSIDL_SYSTEMX86, CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86,
                      CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS, CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_DESKTOPDIRECTORY}) {
        const QString folder = knownFolder(csidl);
        result.insert(QStringLiteral("entries of ") + folder,
                      QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                             QDir::Name | QDir::IgnoreCase));
    }
    return result;
}

// Fails with every line that is there and was not expected and every one
// that is missing, by place.
void compare(const Snapshot &actual, const Snapshot &expected)
{
    QStringList differences;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QStringList found = actual.value(it.key());
        for (const QString &line : found)
            if (!it.value().contains(line))
                differences << it.key() + QStringLiteral(": added ") + line;
        for (const QString &line : it.value())
            if (!found.contains(line))
                differences << it.key() + QStringLiteral(": missing ") + line;
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

// Sets SCRNSAVE.EXE and ScreenSaveActive of the user as given; a value not
// given is removed.
bool setScreenSaver(const Registry &values)
{
    for (const QString &name : {saverValue, activeValue}) {
        const bool done = values.contains(name)
            ? addRegistryValue(name, values[name].first, values[name].second, desktopKey)
            : deleteRegistryValue(desktopKey, name);
        if (!done)
            return false;
    }
    return true;
}

bool sameContents(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    return first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly) && first.readAll() == second.readAll();
}

QString dword(qint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

// The files and the Apps & features entry of an installation.
void checkInstalled()
{
    QVERIFY2(QFile::exists(installedSaver()), qPrintable(installedSaver()));
    QVERIFY2(sameContents(installedSaver(), saverPath()), "the installed saver is not the one built");
    QVERIFY2(!QFile::exists(knownFolder(CSIDL_SYSTEMX86) + QStringLiteral("\\Korvanel.scr")),
             "the saver went to the 32-bit system folder");
    QVERIFY2(QFile::exists(uninstaller()), qPrintable(uninstaller()));
    // Beside the uninstaller: the project's licence and the notices of what
    // the saver holds of others, Qt's licence first among them.
    const QString folder = QFileInfo(uninstaller()).absolutePath();
    QFile licence(folder + QStringLiteral("/LICENSE.txt"));
    QVERIFY2(licence.open(QIODevice::ReadOnly), qPrintable(licence.fileName()));
    QVERIFY(licence.readAll().startsWith("MIT License"));
    QFile notices(folder + QStringLiteral("/THIRD-PARTY-NOTICES.txt"));
    QVERIFY2(notices.open(QIODevice::ReadOnly), qPrintable(notices.fileName()));
    const QByteArray noticesText = notices.readAll();
    for (const char *part : {"qtbase-opensource-src", "GNU LESSER GENERAL PUBLIC LICENSE", "SIL OPEN FONT LICENSE"})
        QVERIFY2(noticesText.contains(part), part);

    // Apps & features shows the size in KiB, the four files rounded up.
    const qint64 bytes = QFileInfo(installedSaver()).size() + QFileInfo(uninstaller()).size()
        + licence.size() + notices.size();
    const Registry expected{
        {"DisplayName", {"REG_SZ", "Korvanel"}},
        {"DisplayIcon", {"REG_SZ", installedSaver()}},
        {"DisplayVersion", {"REG_SZ", KORVANEL_VERSION}},
        {"Publisher", {"REG_SZ", "The Korvanel authors"}},
        {"InstallLocation", {"REG_SZ", knownFolder(CSIDL_PROGRAM_FILES) + QStringLiteral("\\Korvanel")}},
        {"UninstallString", {"REG_SZ", quoted(uninstaller())}},
        {"QuietUninstallString", {"REG_SZ", quietUninstall()}},
        {"EstimatedSize", {"REG_DWORD", dword((bytes + 1023) / 1024)}},
        {"NoModify", {"REG_DWORD", "0x1"}},
        {"NoRepair", {"REG_DWORD", "0x1"}},
    };
    const Registry entry = queryRegistry(uninstallKey);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(entry.value(it.key()), it.value());
    QVERIFY2(!registryKeyExists(uninstallKeys32 + QStringLiteral("\\Korvanel")),
             "the entry went to the 32-bit registry view");
}

} // namespace

Q_DECLARE_METATYPE(Registry)

class TestWindowsInstaller : public QObject
{
    Q_OBJECT

    // The screen saver of the Wine prefix before the tests, put back after
    // each.
    Registry m_screenSaver;

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(installer()), qPrintable(installer()));
        QVERIFY2(!registryKeyExists(uninstallKey), "Korvanel is installed already");
        const Registry desktop = queryRegistry(desktopKey);
        for (const QString &name : {saverValue, activeValue})
            if (desktop.contains(name))
                m_screenSaver.insert(name, desktop[name]);
    }

    void init() { clearSettings(); }

    void cleanup()
    {
        // A test that failed half way leaves the next one a system without
        // Korvanel.
        if (registryKeyExists(uninstallKey))
            runToTheEnd(quietUninstall(), setupTimeoutMs);
        setScreenSaver(m_screenSaver);
        clearSettings();
    }

    // Each row: the user's screen saver before, the installer's switches,
    // whether Korvanel is then the current screen saver, how often the
    // installer runs, and the screen saver the user chooses before
    // uninstalling, if any.
    void installThenUninstall_data()
    {
        QTest::addColumn<Registry>("before");
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<bool>("madeCurrent");
        QTest::addColumn<int>("installs");
        QTest::addColumn<QString>("chosenAfterwards");

        const Registry none;
        const Registry another{{saverValue, {"REG_SZ", "C:\\Savers\\Aquarium.scr"}}, {activeValue, {"REG_SZ", "0"}}};
        QTest::newRow("silent, no screen saver before") << none << QStringList{"/S"} << false << 1 << QString();
        QTest::newRow("silent, another screen saver before")
            << another << QStringList{"/S"} << false << 1 << QString();
        QTest::newRow("not made current") << another << QStringList{"/S", "/CURRENT=no"} << false << 1 << QString();
        QTest::newRow("made current, no screen saver before")
            << none << QStringList{"/S", "/CURRENT=yes"} << true << 1 << QString();
        QTest::newRow("made current, another screen saver before")
            << another << QStringList{"/S", "/CURRENT=yes"} << true << 1 << QString();
        QTest::newRow("made current, installed twice")
            << another << QStringList{"/S", "/CURRENT=yes"} << true << 2 << QString();
        QTest::newRow("made current, then the user chose another")
            << another << QStringList{"/S", "/CURRENT=yes"} << true << 1 << QStringLiteral("C:\\Savers\\Flowers.scr");
    }

    void installThenUninstall()
    {
        QFETCH(Registry, before);
        QFETCH(QStringList, switches);
        QFETCH(bool, madeCurrent);
        QFETCH(int, installs);
        QFETCH(QString, chosenAfterwards);

        QVERIFY(setScreenSaver(before));
        // The user's own settings, which the uninstaller leaves alone.
        QVERIFY(addRegistryValue(QStringLiteral("Text1"), QStringLiteral("REG_SZ"), QStringLiteral("Episode M")));
        Snapshot expected = snapshot();

        for (int run = 0; run < installs; ++run)
            QCOMPARE(install(switches), 0);
        checkInstalled();
        if (QTest::currentTestFailed())
            return;

        Registry desktop = queryRegistry(desktopKey);
        Registry desktopWanted = desktop;
        for (const QString &name : {saverValue, activeValue})
            desktopWanted.remove(name);
        desktopWanted.insert(madeCurrent ? Registry{{saverValue, {"REG_SZ", installedSaver()}},
                                                    {activeValue, {"REG_SZ", "1"}}}
                                         : before);
        QCOMPARE(lines(desktop), lines(desktopWanted));

        if (!chosenAfterwards.isEmpty()) {
            QVERIFY(addRegistryValue(saverValue, QStringLiteral("REG_SZ"), chosenAfterwards, desktopKey));
            // The user's choice stays.
            desktop[saverValue].second = chosenAfterwards;
            expected[QStringLiteral("values of ") + desktopKey] = lines(desktop);
        }

        QCOMPARE(runToTheEnd(queryRegistry(uninstallKey).value(QStringLiteral("QuietUninstallString")).second,
                             setupTimeoutMs),
                 0);
        compare(snapshot(), expected);
    }

    void installedSaverOpensItsSettings()
    {
        QCOMPARE(install({QStringLiteral("/S")}), 0);
        std::unique_ptr<Process> saver = startSaver({QStringLiteral("/c")}, installedSaver());
        quintptr dialog = 0;
        QVERIFY2(waitFor([&] {
            const QList<quintptr> windows = visibleWindows(saver->processId());
            if (windows.size() != 1)
                return false;
            dialog = windows.first();
            return true;
        }, 60000), "no settings dialog");
        winsession::close(dialog);
        QVERIFY(endsWithZero(*saver, 30000));

        // What the dialog stored is the user's: the uninstaller keeps it.
        const Registry settings = queryRegistry();
        QCOMPARE(settings.size(), 7);
        QCOMPARE(runToTheEnd(quietUninstall(), setupTimeoutMs), 0);
        QVERIFY(!QFile::exists(installedSaver()));
        QVERIFY2(!QFileInfo::exists(QFileInfo(uninstaller()).absolutePath()), "the installation folder stays");
        QCOMPARE(lines(queryRegistry()), lines(settings));
    }

    // A choice the installer does not know stops it before it changes
    // anything.
    void unknownChoiceInstallsNothing_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("maybe") << QStringLiteral("/CURRENT=maybe");
        QTest::newRow("empty") << QStringLiteral("/CURRENT=");
    }

    void unknownChoiceInstallsNothing()
    {
        QFETCH(QString, choice);
        const Snapshot expected = snapshot();
        QCOMPARE(install({QStringLiteral("/S"), choice}), 2);
        compare(snapshot(), expected);
    }
};

KORVANEL_TEST_MAIN(TestWindowsInstaller)
#include "tst_windowsinstaller.moc"
