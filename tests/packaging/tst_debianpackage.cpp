// The Debian package as a user gets it: its name and control fields, the
// files it installs where XScreenSaver and the desktop look for them, the
// dependencies dpkg-shlibdeps computed, and the hack launcher that turns
// XScreenSaver's command line into Korvanel.scr's.

#include "testmain.h"
#include "debianpackage.h"
#include "hostwindow.h"
#include "pixels.h"
#include "xsession.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace debianpackage;

// The packages named in a Depends field, alternatives included, without
// their versions.
static QSet<QString> packagesNamed(const QString &depends)
{
    QSet<QString> names;
    for (const QString &entry : depends.split(QRegularExpression(QStringLiteral("[,|]")), Qt::SkipEmptyParts))
        names.insert(entry.trimmed().section(QLatin1Char(' '), 0, 0));
    return names;
}

// The Debian package that installed a library file. With the merged /usr of
// Debian 12 a library is registered under /lib or /usr/lib, whichever its
// package ships, and either path reaches it.
static QString owningPackage(const QString &path)
{
    const QString usrFree = path.startsWith(QStringLiteral("/usr/")) ? path.mid(4) : path;
    for (const QString &candidate : {usrFree, QStringLiteral("/usr") + usrFree}) {
        bool ok = false;
        const QString out = run(QStringLiteral("dpkg-query"), {QStringLiteral("-S"), candidate}, &ok);
        if (ok)
            return out.section(QLatin1Char(':'), 0, 0).trimmed();
    }
    return {};
}

// What desktop-file-validate says of a desktop entry, with the options
// given; empty when the entry passes without a word.
static QString desktopFileComplaints(const QString &path, const QStringList &options = {})
{
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), options + QStringList{path});
    if (!validate.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not end");
    const QString complaints = QString::fromLocal8Bit(validate.readAll());
    if (validate.exitStatus() != QProcess::NormalExit || validate.exitCode() != 0)
        return complaints + QStringLiteral("desktop-file-validate ended with %1").arg(validate.exitCode());
    return complaints;
}

// The value of a key of a desktop entry; null when the entry has none.
static QString desktopFileValue(const QString &entry, const QString &key)
{
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(entry);
    return match.hasMatch() ? match.captured(1) : QString();
}

class TestDebianPackage : public QObject
{
    Q_OBJECT

private:
    QString m_package;
    QTemporaryDir m_root;

    QString installed(const QString &path) const { return m_root.path() + path; }

    // The selects of the hack's description, by id: the arguments of each
    // option in order (empty for an option that sets none).
    QMap<QString, QStringList> settingsPaneChoices() const
    {
        QMap<QString, QStringList> selects;
        QFile file(installed(dataFolder() + QStringLiteral("/xscreensaver/config/korvanel.xml")));
        if (!file.open(QIODevice::ReadOnly))
            return selects;
        QXmlStreamReader xml(&file);
        QString select;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("select"))
                select = xml.attributes().value(QStringLiteral("id")).toString();
            else if (xml.isStartElement() && xml.name() == QLatin1String("option"))
                selects[select] << xml.attributes().value(QStringLiteral("arg-set")).toString();
        }
        return xml.hasError() ? QMap<QString, QStringList>() : selects;
    }

private slots:
    void initTestCase()
    {
        m_package = file();
        QVERIFY2(!m_package.isEmpty(), "CPack made no package (or several) in " KORVANEL_PACKAGE_FOLDER);
        QVERIFY(unpack(m_package, m_root.path()));
    }

    void isNamedAsDebianNamesPackages()
    {
        const QString architecture = run(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).trimmed();
        QCOMPARE(QFileInfo(m_package).fileName(),
                 QStringLiteral("korvanel_%1_%2.deb").arg(QStringLiteral(KORVANEL_VERSION), architecture));
        QCOMPARE(field(m_package, QStringLiteral("Package")), QStringLiteral("korvanel"));
        QCOMPARE(field(m_package, QStringLiteral("Version")), QStringLiteral(KORVANEL_VERSION));
        QCOMPARE(field(m_package, QStringLiteral("Architecture")), architecture);
    }

    void installsWhereXScreenSaverAndTheDesktopLook_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("executable");
        QTest::newRow("hack") << hackFolder() + QStringLiteral("/korvanel") << true;
        QTest::newRow("program") << hackFolder() + QStringLiteral("/Korvanel.scr") << true;
        QTest::newRow("hack description") << dataFolder() + QStringLiteral("/xscreensaver/config/korvanel.xml") << false;
        QTest::newRow("menu entry") << dataFolder() + QStringLiteral("/applications/korvanel.desktop") << false;
        QTest::newRow("MATE screensaver entry") << dataFolder() + QStringLiteral("/applications/screensavers/korvanel.desktop")
                                                << false;
        QTest::newRow("icon") << dataFolder() + QStringLiteral("/icons/hicolor/256x256/apps/korvanel.png") << false;
        QTest::newRow("manual page") << dataFolder() + QStringLiteral("/man/man6/korvanel.6.gz") << false;
        QTest::newRow("copyright") << dataFolder() + QStringLiteral("/doc/korvanel/copyright") << false;
        QTest::newRow("changelog") << dataFolder() + QStringLiteral("/doc/korvanel/changelog.gz") << false;
    }
    void installsWhereXScreenSaverAndTheDesktopLook()
    {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        const QFileInfo info(installed(path));
        QVERIFY2(info.isFile() && info.size() > 0, qPrintable(path + QStringLiteral(" is not in the package")));
        QCOMPARE(info.isExecutable(), executable);
    }

    // The copyright file in Debian's machine-readable format: a header
    // paragraph, then paragraphs of fields whose continuation lines start
    // with a space; every licence a Files paragraph names is given in full.
    void copyrightIsMachineReadable()
    {
        QFile file(installed(dataFolder() + QStringLiteral("/doc/korvanel/copyright")));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.startsWith(QLatin1String("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
        QStringList named, given;
        for (const QString &paragraph : text.trimmed().split(QStringLiteral("\n\n"))) {
            const QStringList lines = paragraph.split(QLatin1Char('\n'));
            for (const QString &line : lines) {
                QVERIFY2(!line.isEmpty() && (line.startsWith(QLatin1Char(' ')) || line.contains(QLatin1String(": "))),
                         qPrintable(line));
            }
            const QString licence = lines.filter(QRegularExpression(QStringLiteral("^License: "))).value(0).mid(9);
            if (lines.first().startsWith(QLatin1String("Files: ")))
                named << licence;
            else if (lines.first().startsWith(QLatin1String("License: ")) && lines.size() > 1)
                given << licence;
        }
        for (const QString &licence : {QStringLiteral("Expat"), QStringLiteral("OFL-1.1")}) {
            QVERIFY2(named.contains(licence), qPrintable(licence));
            QVERIFY2(given.contains(licence), qPrintable(licence));
        }
    }

    // Built as Debian builds what it ships: position-independent, every
    // symbol bound at start with read-only relocations, and no compiler
    // notes left in the file.
    void programIsHardened()
    {
        const QString program = installed(hackFolder() + QStringLiteral("/Korvanel.scr"));
        const QString header = run(QStringLiteral("readelf"), {QStringLiteral("--file-header"), program});
        QVERIFY2(header.contains(QLatin1String("DYN (Position-Independent Executable file)")), qPrintable(header));
        const QString dynamic = run(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), program});
        QVERIFY2(dynamic.contains(QLatin1String("BIND_NOW")), qPrintable(dynamic));
        const QString segments = run(QStringLiteral("readelf"), {QStringLiteral("--segments"), program});
        QVERIFY(segments.contains(QLatin1String("GNU_RELRO")));
        const QString sections = run(QStringLiteral("readelf"), {QStringLiteral("--section-headers"), program});
        QVERIFY(!sections.contains(QLatin1String(".comment")));
    }

    // The changelog Debian asks of every package: its one entry is the
    // package's version.
    void changelogNamesTheVersion()
    {
        const QString changelog = run(QStringLiteral("gzip"), {QStringLiteral("-dc"),
                                      installed(dataFolder() + QStringLiteral("/doc/korvanel/changelog.gz"))});
        QVERIFY2(changelog.startsWith(QStringLiteral("korvanel (%1) unstable; urgency=medium\n").arg(QStringLiteral(KORVANEL_VERSION))),
                 qPrintable(changelog));
        QVERIFY(changelog.contains(QLatin1String("\n -- the Korvanel authors  ")));
    }

    // Every library the program links comes from a package that the
    // package depends on, so that apt installs whatever it needs.
    void dependsOnThePackagesOfItsLibraries()
    {
        const QString program = installed(hackFolder() + QStringLiteral("/Korvanel.scr"));
        const QSet<QString> depended = packagesNamed(field(m_package, QStringLiteral("Depends")));

        const QString dynamic = run(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), program});
        QStringList needed;
        const QRegularExpression neededEntry(QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]+)\\]"));
        for (auto match = neededEntry.globalMatch(dynamic); match.hasNext();)
            needed << match.next().captured(1);
        QVERIFY2(needed.contains(QStringLiteral("libQt5Widgets.so.5")), qPrintable(dynamic));

        // Where the dynamic loader finds each of them on this machine.
        const QString loaded = run(QStringLiteral("ldd"), {program});
        for (const QString &library : needed) {
            const QRegularExpression line(QStringLiteral("^\\s*%1 => (\\S+)").arg(QRegularExpression::escape(library)),
                                          QRegularExpression::MultilineOption);
            const QString path = line.match(loaded).captured(1);
            QVERIFY2(!path.isEmpty(), qPrintable(library + QStringLiteral(" is not found: ") + loaded));
            const QString package = owningPackage(path);
            QVERIFY2(!package.isEmpty(), qPrintable(path + QStringLiteral(" belongs to no package")));
            QVERIFY2(depended.contains(package),
                     qPrintable(QStringLiteral("%1 comes from %2, which is not among the dependencies: %3")
                                    .arg(library, package, field(m_package, QStringLiteral("Depends")))));
        }
    }

    // XScreenSaver's settings program finds the description by the hack's
    // name and starts the hack with the command's arguments.
    void describesTheHackAsXScreenSaverReadsIt()
    {
        QFile file(installed(dataFolder() + QStringLiteral("/xscreensaver/config/korvanel.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name().toString(), QStringLiteral("screensaver"));
        QCOMPARE(xml.attributes().value(QStringLiteral("name")).toString(), QStringLiteral("korvanel"));
        QCOMPARE(xml.attributes().value(QStringLiteral("_label")).toString(), QStringLiteral("Korvanel"));
        QString command;
        QString description;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("command"))
                command = xml.attributes().value(QStringLiteral("arg")).toString();
            if (xml.name() == QLatin1String("_description"))
                description = xml.readElementText().trimmed();
            else
                xml.skipCurrentElement();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(command, QStringLiteral("--root"));
        QVERIFY(!description.isEmpty());
    }

    // Korvanel's pane in XScreenSaver's settings: each choice is a select of
    // options whose arguments the manual page documents, the first of each
    // (the default) with none, so that a user who chose nothing gets the
    // stored settings.
    void settingsPaneOffersDocumentedChoices()
    {
        const QMap<QString, QStringList> selects = settingsPaneChoices();
        QVERIFY(!selects.isEmpty());
        QVERIFY(selects.contains(QStringLiteral("episode")));
        // Its source, where each dash of an option is written \-.
        const QString manual = run(QStringLiteral("zcat"), {installed(dataFolder() + QStringLiteral("/man/man6/korvanel.6.gz"))})
                                   .replace(QLatin1String("\\-"), QLatin1String("-"));
        QVERIFY(manual.contains(QLatin1String(".B --window-id")));
        for (auto select = selects.cbegin(); select != selects.cend(); ++select) {
            QVERIFY2(select.value().size() >= 2, qPrintable(select.key()));
            QVERIFY2(select.value().first().isEmpty(), qPrintable(select.key() + QStringLiteral(": the default sets an argument")));
            for (const QString &arguments : select.value().mid(1)) {
                const QString option = arguments.section(QLatin1Char(' '), 0, 0);
                QVERIFY2(option.startsWith(QLatin1String("--")), qPrintable(arguments));
                QVERIFY2(manual.contains(QStringLiteral(".B ") + option),
                         qPrintable(option + QStringLiteral(" has no entry in the manual page")));
            }
        }
    }

    // The hack started as XScreenSaver's settings start it with each choice
    // of its pane plays in the preview window, and reports nothing; a value
    // it cannot take is reported and passed over, and it plays all the same.
    // No choice is ever written to the settings file.
    void everyChoicePlaysInAHostWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reported"); // in what it prints on standard error; empty: nothing
        const QMap<QString, QStringList> selects = settingsPaneChoices();
        for (auto select = selects.cbegin(); select != selects.cend(); ++select)
            for (const QString &arguments : select.value().mid(1))
                QTest::newRow(qPrintable(arguments)) << arguments.split(QLatin1Char(' ')) << QString();
        QTest::newRow("episode 12") << QStringList{"--episode", "12"} << QStringLiteral("\"12\"; passed over");
        QTest::newRow("unknown option") << QStringList{"--speed", "--own-text"} << QStringLiteral("\"--speed\"; passed over");
    }
    void everyChoicePlaysInAHostWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reported);
        XSession session({QStringLiteral("640x480x24")}, false);
        QVERIFY(session.isReady());
        const QByteArray stored = "[General]\nEpisode=1\nEpisodeFixed=false\nCustomizedText=false\n";
        session.writeSettingsFile(stored);
        HostWindow host(session.display(), 320, 240);

        QProcess hack;
        hack.setProcessEnvironment(session.environment());
        hack.start(installed(hackFolder() + QStringLiteral("/korvanel")),
                   QStringList{QStringLiteral("--window-id"), QString::number(host.id())} + arguments);
        QVERIFY(hack.waitForStarted(10000));
        KORVANEL_TRY_VERIFY(hack.state() != QProcess::Running || korvanel::test::notAllBlack(host.picture()), 30000);
        QVERIFY2(hack.state() == QProcess::Running, "the hack ended before it showed anything");

        // Ended as XScreenSaver ends it.
        ::kill(pid_t(hack.processId()), SIGTERM);
        QVERIFY(hack.waitForFinished(10000));
        const QString error = QString::fromLocal8Bit(hack.readAllStandardError());
        if (reported.isEmpty())
            QVERIFY2(!error.contains(QLatin1String("passed over")), qPrintable(error));
        else
            QVERIFY2(error.contains(QStringLiteral("Korvanel: ")) && error.contains(reported), qPrintable(error));
        QCOMPARE(session.settingsFile(), stored);
    }

    void menuEntryOpensTheSettings()
    {
        const QString path = installed(dataFolder() + QStringLiteral("/applications/korvanel.desktop"));
        const QString complaints = desktopFileComplaints(path);
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString entry = QString::fromUtf8(file.readAll());
        QCOMPARE(desktopFileValue(entry, QStringLiteral("Exec")), hackFolder() + QStringLiteral("/Korvanel.scr /c"));
        QCOMPARE(desktopFileValue(entry, QStringLiteral("Icon")), QStringLiteral("korvanel"));
    }

    // MATE's screensaver lists the entries of its menu file, which takes the
    // Screensaver category from the screensavers folder (hidden entries and
    // those not shown in MATE left out), and runs a theme's command only from
    // its own hack folders, /usr/libexec/xscreensaver among them: the entry
    // names the hack there, as XScreenSaver runs it.
    void screensaverEntryRunsTheHackInMate()
    {
        const QString path = installed(dataFolder() + QStringLiteral("/applications/screensavers/korvanel.desktop"));
        // Without hints: the one hint is that the entry has no main category,
        // which keeps it out of the applications menu, as MATE's own themes.
        const QString complaints = desktopFileComplaints(path, {QStringLiteral("--no-hints")});
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString entry = QString::fromUtf8(file.readAll());
        QCOMPARE(desktopFileValue(entry, QStringLiteral("Name")), QStringLiteral("Korvanel"));
        QCOMPARE(desktopFileValue(entry, QStringLiteral("Exec")), hackFolder() + QStringLiteral("/korvanel --root"));
        QCOMPARE(desktopFileValue(entry, QStringLiteral("TryExec")), hackFolder() + QStringLiteral("/korvanel"));
        QVERIFY(desktopFileValue(entry, QStringLiteral("Categories")).split(QLatin1Char(';')).contains(QStringLiteral("Screensaver")));
        QVERIFY(desktopFileValue(entry, QStringLiteral("OnlyShowIn")).split(QLatin1Char(';')).contains(QStringLiteral("MATE")));
        QVERIFY(desktopFileValue(entry, QStringLiteral("NotShowIn")).isNull());
        QVERIFY(desktopFileValue(entry, QStringLiteral("NoDisplay")).isNull());
        QVERIFY(desktopFileValue(entry, QStringLiteral("Hidden")).isNull());
    }

    // The launcher, run as XScreenSaver runs it, with a stand-in for
    // Korvanel.scr beside it that reports the arguments it was given and its
    // process id. The launcher must become Korvanel.scr (the same process),
    // as that is the process XScreenSaver ends with SIGTERM.
    void launcherTurnsXScreenSaversCommandLineIntoKorvanels_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("windowVariable"); // XSCREENSAVER_WINDOW; null: not set
        QTest::addColumn<int>("exitCode"); // 2: refused, Korvanel.scr is not started
        QTest::addColumn<QStringList>("korvanelArguments");
        QTest::addColumn<QString>("options"); // KORVANEL_OPTIONS as Korvanel.scr finds it

        const QString unset;
        QTest::newRow("daemon") << QStringList{"--root"} << "0x600008" << 0 << QStringList{"/p", "6291464"} << QString();
        QTest::newRow("settings preview") << QStringList{"--root", "--window-id", "0x1A00003"} << "0x1A00003" << 0
                                          << QStringList{"/p", "27262979"} << QString();
        QTest::newRow("window id wins over the variable") << QStringList{"--window-id", "0x20"} << "0x10" << 0
                                                          << QStringList{"/p", "32"} << QString();
        QTest::newRow("window id in decimal") << QStringList{"-window-id", "1234"} << unset << 0
                                              << QStringList{"/p", "1234"} << QString();
        QTest::newRow("window id after =") << QStringList{"--window-id=0x2a"} << unset << 0 << QStringList{"/p", "42"} << QString();
        QTest::newRow("single dash") << QStringList{"-root"} << "0x400001" << 0 << QStringList{"/p", "4194305"} << QString();
        QTest::newRow("variable without --root") << QStringList{} << "0x400001" << 0 << QStringList{"/p", "4194305"} << QString();
        QTest::newRow("other hack options") << QStringList{"--root", "--fps", "--visual", "default"} << "0x5" << 0
                                            << QStringList{"/p", "5"} << QString();
        QTest::newRow("Korvanel's options") << QStringList{"--root", "--episode", "3", "--fps", "--keep-episode"} << "0x5"
                                            << 0 << QStringList{"/p", "5"} << "--episode 3 --keep-episode";
        QTest::newRow("Korvanel's options, full screen") << QStringList{"--own-text", "--root", "--episode=9"} << unset << 0
                                                         << QStringList{"/s"} << "--own-text --episode=9";
        QTest::newRow("unknown options go on to be reported") << QStringList{"--speed", "3", "--window-id", "7"} << unset
                                                              << 0 << QStringList{"/p", "7"} << "--speed 3";
        QTest::newRow("a command among the options is text") << QStringList{"--root", "$(touch pwned);"} << unset << 0
                                                             << QStringList{"/s"} << "$(touch pwned);";
        QTest::newRow("leading zeros are not octal") << QStringList{"--window-id", "0010"} << unset << 0
                                                     << QStringList{"/p", "10"} << QString();
        QTest::newRow("largest id") << QStringList{"--window-id", "0xFFFFFFFF"} << unset << 0
                                    << QStringList{"/p", "4294967295"} << QString();
        QTest::newRow("root without a window") << QStringList{"--root"} << unset << 0 << QStringList{"/s"} << QString();
        QTest::newRow("root with an empty variable") << QStringList{"--root"} << "" << 0 << QStringList{"/s"} << QString();
        QTest::newRow("nothing: the settings") << QStringList{} << unset << 0 << QStringList{} << QString();
        // An environment string holds at most 128 KiB, "KORVANEL_OPTIONS="
        // and its NUL included.
        const int room = 131072 - 18;
        const QStringList many(QVector<QString>(40000, QStringLiteral("-o")).toList());
        QTest::newRow("forty thousand options") << QStringList{"--root"} + many << unset << 0 << QStringList{"/s"}
                                                << many.join(QLatin1Char(' '));
        QTest::newRow("options as long as they can be") << QStringList{"--root", QString(room, 'o')} << unset << 0
                                                        << QStringList{"/s"} << QString(room, 'o');

        const QStringList notStarted;
        const int usage = 2;
        QTest::newRow("id 0") << QStringList{"--window-id", "0"} << unset << usage << notStarted << QString();
        QTest::newRow("id beyond 32 bits, hexadecimal") << QStringList{"--window-id", "0x100000000"} << unset << usage
                                                        << notStarted << QString();
        QTest::newRow("id beyond 32 bits, decimal") << QStringList{"--window-id", "4294967296"} << unset << usage
                                                    << notStarted << QString();
        QTest::newRow("id of 20 digits") << QStringList{"--window-id", "18446744073709551617"} << unset << usage
                                         << notStarted << QString();
        QTest::newRow("negative id") << QStringList{"--window-id", "-1"} << unset << usage << notStarted << QString();
        QTest::newRow("bare 0x") << QStringList{"--window-id", "0x"} << unset << usage << notStarted << QString();
        QTest::newRow("command in the id") << QStringList{"--window-id", "1;touch pwned"} << unset << usage
                                           << notStarted << QString();
        QTest::newRow("command substitution in the variable") << QStringList{"--root"} << "$(touch pwned)" << usage
                                                              << notStarted << QString();
        QTest::newRow("blank around the id") << QStringList{"--window-id", " 12"} << unset << usage << notStarted << QString();
        QTest::newRow("missing id") << QStringList{"--root", "--window-id"} << unset << usage << notStarted << QString();
        QTest::newRow("options too long to pass on") << QStringList{"--root", QString(room + 1, 'o')} << unset << usage
                                                     << notStarted << QString();
    }
    void launcherTurnsXScreenSaversCommandLineIntoKorvanels()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, windowVariable);
        QFETCH(int, exitCode);
        QFETCH(QStringList, korvanelArguments);
        QFETCH(QString, options);

        QTemporaryDir folder;
        QVERIFY(QFile::copy(installed(hackFolder() + QStringLiteral("/korvanel")), folder.filePath("korvanel")));
        QFile standIn(folder.filePath("Korvanel.scr"));
        QVERIFY(standIn.open(QIODevice::WriteOnly));
        standIn.write("#!/bin/sh\necho \"pid $$\"\necho \"options ${KORVANEL_OPTIONS-unset}\"\n"
                      "for argument; do printf '%s\\n' \"$argument\"; done\n");
        standIn.close();
        QVERIFY(standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QProcess launcher;
        launcher.setWorkingDirectory(folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XSCREENSAVER_WINDOW"));
        // Left by someone before: the launcher's own options replace it.
        environment.insert(QStringLiteral("KORVANEL_OPTIONS"), QStringLiteral("--episode 1"));
        if (!windowVariable.isNull())
            environment.insert(QStringLiteral("XSCREENSAVER_WINDOW"), windowVariable);
        launcher.setProcessEnvironment(environment);
        launcher.start(folder.filePath("korvanel"), arguments);
        QVERIFY(launcher.waitForStarted(10000));
        const qint64 pid = launcher.processId();
        QVERIFY(launcher.waitForFinished(30000));

        const QString error = QString::fromLocal8Bit(launcher.readAllStandardError());
        QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
        QVERIFY2(launcher.exitCode() == exitCode, qPrintable(error));
        QStringList printed = QString::fromLocal8Bit(launcher.readAllStandardOutput()).split(QLatin1Char('\n'));
        printed.removeLast(); // after the last line feed
        if (exitCode != 0) {
            QVERIFY2(printed.isEmpty(), "Korvanel.scr was started");
            QVERIFY2(error.startsWith(QStringLiteral("korvanel: ")), qPrintable(error));
        } else {
            QVERIFY2(!printed.isEmpty(), qPrintable(error));
            QCOMPARE(printed.takeFirst(), QStringLiteral("pid %1").arg(pid));
            QCOMPARE(printed.takeFirst(), QStringLiteral("options ") + options);
            QCOMPARE(printed, korvanelArguments);
        }
        QVERIFY(!QFileInfo::exists(folder.filePath("pwned")));
    }

    // The launcher's --help is its own usage, not Korvanel.scr's modes,
    // printed before anything else is looked at; --version is Korvanel.scr's.
    // Run with the real Korvanel.scr beside it and no display.
    void launcherAnswersHelpAndVersion_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("begins");
        QTest::addColumn<QStringList>("mentions");
        QTest::addColumn<QStringList>("neverMentions");

        const QStringList options{"--root", "--window-id <id>", "--episode <n>", "--move-on", "--keep-episode",
                                  "--own-text", "--episode-text", "--help", "--version"};
        const QStringList modes{"/s", "/p <", "/c", "Korvanel.scr"};
        const QString usage = QStringLiteral("Usage: korvanel [--root]");
        const QString version = QStringLiteral("Korvanel " KORVANEL_VERSION "\n");
        QTest::newRow("--help") << QStringList{"--help"} << usage << options << modes;
        QTest::newRow("-help") << QStringList{"-help"} << usage << options << modes;
        QTest::newRow("-h among others") << QStringList{"--root", "--episode", "3", "-h", "--window-id"} << usage
                                         << options << modes;
        QTest::newRow("--version") << QStringList{"--version"} << version << QStringList{} << QStringList{};
        QTest::newRow("-version after --root") << QStringList{"--root", "-version"} << version << QStringList{}
                                               << QStringList{};
    }
    void launcherAnswersHelpAndVersion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, begins);
        QFETCH(QStringList, mentions);
        QFETCH(QStringList, neverMentions);

        QProcess launcher;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XSCREENSAVER_WINDOW"})
            environment.remove(QString::fromLatin1(name));
        launcher.setProcessEnvironment(environment);
        launcher.start(installed(hackFolder() + QStringLiteral("/korvanel")), arguments);
        QVERIFY(launcher.waitForFinished(30000));
        const QString error = QString::fromLocal8Bit(launcher.readAllStandardError());
        QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
        QVERIFY2(launcher.exitCode() == 0, qPrintable(error));
        QCOMPARE(error, QString());
        const QString printed = QString::fromLocal8Bit(launcher.readAllStandardOutput());
        QVERIFY2(begins.endsWith(QLatin1Char('\n')) ? printed == begins : printed.startsWith(begins),
                 qPrintable(printed));
        for (const QString &name : mentions)
            QVERIFY2(printed.contains(name), qPrintable(name));
        for (const QString &name : neverMentions)
            QVERIFY2(!printed.contains(name), qPrintable(name));
    }

    // Called through a link elsewhere (a user's ~/bin, say), the launcher
    // still starts the Korvanel.scr installed beside it: the real one, which
    // given a window that does not exist ends at once with 0, as a preview
    // whose host has gone.
    void launcherFindsKorvanelThroughALink()
    {
        XSession session({QStringLiteral("320x240x24")}, false);
        QVERIFY(session.isReady());
        QTemporaryDir folder;
        const QString link = folder.filePath("korvanel");
        QVERIFY(QFile::link(installed(hackFolder() + QStringLiteral("/korvanel")), link));
        QProcess launcher;
        launcher.setProcessEnvironment(session.environment());
        launcher.start(link, {QStringLiteral("--window-id"), QStringLiteral("0x7ffffff0")});
        QVERIFY(launcher.waitForFinished(60000));
        const QString error = QString::fromLocal8Bit(launcher.readAllStandardError());
        QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
        QVERIFY2(launcher.exitCode() == 0, qPrintable(error));
    }
};

KORVANEL_TEST_MAIN(TestDebianPackage)
#include "tst_debianpackage.moc"
