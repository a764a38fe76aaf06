// Korvanel.scr full screen in a Wayland session: sway, headless, with one
// or two outputs, run as a plain user of the test's own (sway refuses root),
// the saver on the toolkit's Wayland plugin. Keys are typed with wtype,
// whose virtual keyboard is the seat's only one: it stays for a moment
// before its key, so that the saver's window has the keyboard when the key
// comes, as with a keyboard that is always there. Runs as root only.

#include "testmain.h"
#include "testuser.h"
#include "xsession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

using namespace korvanel::test;

namespace {

const char userName[] = "korvanel-wl-test";

// The saver's views and the outputs they are on, from sway's tree.
struct View
{
    QString output;
    QRect rect;
    bool fullScreen;
};

void collectViews(const QJsonObject &node, const QString &output, qint64 pid, QList<View> &views)
{
    const QString here = node.value(QStringLiteral("type")).toString() == QLatin1String("output")
        ? node.value(QStringLiteral("name")).toString()
        : output;
    if (qint64(node.value(QStringLiteral("pid")).toDouble()) == pid) {
        const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
        views << View{here,
                      QRect(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                            rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt()),
                      node.value(QStringLiteral("fullscreen_mode")).toInt() != 0};
    }
    for (const char *children : {"nodes", "floating_nodes"})
        for (const QJsonValue &child : node.value(QLatin1String(children)).toArray())
            collectViews(child.toObject(), here, pid, views);
}

} // namespace

class TestWaylandMode : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUser> m_user;
    QTemporaryDir m_programs; // Korvanel.scr, where the user can run it
    std::unique_ptr<QProcess> m_sway;
    QString m_swaySocket;
    QMap<QString, QRect> m_outputs; // by name
    // The session's XDG_SESSION_TYPE: "tty" where sway was started from a
    // text console.
    QString m_sessionType = QStringLiteral("wayland");

    QString saver() const { return m_programs.filePath(QStringLiteral("Korvanel.scr")); }

    // The session's environment for the user's programs: the saver's, as
    // every end-to-end test gives it, without an X display.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = saverEnvironment(QString(), QString());
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), m_sessionType);
        environment.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
        return environment;
    }

    // A program of the user's in the session, run to its end; what it
    // printed on standard output.
    QByteArray runInSession(const QString &program, const QStringList &arguments) const
    {
        std::unique_ptr<QProcess> process = m_user->start(environment(), program, arguments);
        process->waitForFinished(15000);
        return process->readAllStandardOutput();
    }

    QList<View> views(qint64 pid) const
    {
        QList<View> found;
        const QJsonDocument tree = QJsonDocument::fromJson(
            runInSession(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree"), QStringLiteral("-r")}));
        collectViews(tree.object(), QString(), pid, found);
        return found;
    }

    // Whether each output shows one full-screen view of the saver, as large
    // as the output.
    bool coversEveryOutput(qint64 pid) const
    {
        const QList<View> shown = views(pid);
        if (shown.size() != m_outputs.size())
            return false;
        for (const View &view : shown)
            if (!view.fullScreen || m_outputs.value(view.output) != view.rect)
                return false;
        return true;
    }

    // sway with the given outputs' modes, side by side; with Xwayland or
    // without (no X11 in the session at all).
    // More lines of configuration may follow the outputs'. The programs sway
    // starts find the user's ~/bin first.
    bool startSway(const QStringList &modes, bool xwayland = true, const QByteArray &moreConfig = QByteArray())
    {
        QByteArray config = xwayland ? QByteArray() : QByteArray("xwayland disable\n");
        int x = 0;
        for (int i = 0; i < modes.size(); ++i) {
            const QString name = QStringLiteral("HEADLESS-%1").arg(i + 1);
            const QSize size(modes.at(i).section(QLatin1Char('x'), 0, 0).toInt(), modes.at(i).section(QLatin1Char('x'), 1, 1).toInt());
            config += QStringLiteral("output %1 resolution %2 position %3 0\n").arg(name, modes.at(i)).arg(x).toLatin1();
            m_outputs.insert(name, QRect(QPoint(x, 0), size));
            x += size.width();
        }
        if (!m_user->writeFile(QStringLiteral("sway.conf"), config + moreConfig))
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), m_sessionType);
        environment.insert(QStringLiteral("PATH"), m_user->home() + QStringLiteral("/bin:") + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        environment.insert(QStringLiteral("WLR_HEADLESS_OUTPUTS"), QString::number(modes.size()));
        environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        m_sway = m_user->start(environment, QStringLiteral("sway"),
                               {QStringLiteral("--config"), m_user->home() + QStringLiteral("/sway.conf")});
        const QDir runtime(m_user->runtimeFolder());
        if (!waitFor([&] {
                const QStringList sockets = runtime.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
                if (sockets.isEmpty() || !runtime.exists(QStringLiteral("wayland-1")))
                    return false;
                m_swaySocket = runtime.filePath(sockets.first());
                return true;
            }, 30000))
            return false;
        // Every output placed as configured.
        return waitFor([&] {
            const QJsonArray outputs = QJsonDocument::fromJson(runInSession(QStringLiteral("swaymsg"),
                                                                            {QStringLiteral("-t"), QStringLiteral("get_outputs"), QStringLiteral("-r")}))
                                           .array();
            if (outputs.size() != m_outputs.size())
                return false;
            for (const QJsonValue &output : outputs) {
                const QJsonObject rect = output.toObject().value(QStringLiteral("rect")).toObject();
                const QRect placed(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                                   rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt());
                if (m_outputs.value(output.toObject().value(QStringLiteral("name")).toString()) != placed)
                    return false;
            }
            return true;
        }, 15000);
    }

    void stopSway()
    {
        if (m_sway) {
            m_sway->terminate();
            if (!m_sway->waitForFinished(10000))
                m_sway->kill();
            m_sway->waitForFinished(5000);
        }
        m_sway.reset();
        m_outputs.clear();
        m_swaySocket.clear();
        m_sessionType = QStringLiteral("wayland");
    }

    // The saver full screen, as the session starts it on idle (with no
    // platform chosen: the compositor's socket chooses Wayland).
    std::unique_ptr<QProcess> startSaver() const
    {
        QProcessEnvironment session = environment();
        session.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return m_user->start(session, saver(), {QStringLiteral("/s")});
    }

    // A key typed once the virtual keyboard has been there for half a second.
    void typeKey() const { runInSession(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("500"), QStringLiteral("-k"), QStringLiteral("space")}); }

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("only root can make the plain user sway has to run as");
        for (const char *tool : {"sway", "swaymsg", "wtype"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("no %1 here").arg(QLatin1String(tool))));
        if (TestUser::exists(userName))
            QSKIP("a user korvanel-wl-test is there already: the test makes its own and removes it");
        m_user = std::make_unique<TestUser>(userName);
        QVERIFY2(m_user->isReady(), "the test's user could not be made");
        QVERIFY(::chmod(qPrintable(m_programs.path()), 0755) == 0);
        QVERIFY(QFile::copy(QStringLiteral(KORVANEL_EXECUTABLE), saver()));
    }

    void cleanup()
    {
        stopSway();
        // What sway started (swayidle, a saver) ends with it.
        QVERIFY(waitFor([&] { return m_user->processes().isEmpty(); }, 10000));
        QFile::remove(m_user->runtimeFolder() + QStringLiteral("/locks"));
    }

    void cleanupTestCase()
    {
        stopSway();
        if (m_user)
            QVERIFY2(m_user->remove(), "the test's user could not be removed");
    }

    // One full-screen window on every output, each as large as its output,
    // and a key ends the saver with 0.
    void coversEveryOutputAndAKeyEndsIt_data()
    {
        QTest::addColumn<QStringList>("modes");
        // sway started from a text console (XDG_SESSION_TYPE=tty), with no
        // Xwayland: no X11 to fall back on.
        QTest::addColumn<bool>("fromTextConsole");
        QTest::newRow("one output") << QStringList{QStringLiteral("1280x720")} << false;
        QTest::newRow("two outputs") << QStringList{QStringLiteral("1280x720"), QStringLiteral("800x600")} << false;
        QTest::newRow("two outputs, sway from a text console without Xwayland")
            << QStringList{QStringLiteral("1280x720"), QStringLiteral("800x600")} << true;
        QTest::newRow("seven outputs") << QStringList(QVector<QString>(7, QStringLiteral("640x360")).toList()) << false;
    }

    void coversEveryOutputAndAKeyEndsIt()
    {
        QFETCH(QStringList, modes);
        QFETCH(bool, fromTextConsole);
        if (fromTextConsole)
            m_sessionType = QStringLiteral("tty");
        QVERIFY2(startSway(modes, !fromTextConsole), "sway did not start with its outputs");
        std::unique_ptr<QProcess> saver = startSaver();
        const qint64 pid = saver->processId();
        QVERIFY2(waitFor([&] { return saver->state() != QProcess::Running || coversEveryOutput(pid); }, 30000),
                 "the saver does not cover every output");
        QCOMPARE(saver->state(), QProcess::Running);
        typeKey();
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // A key typed while the saver is still coming ends it too: sway gives
    // the keyboard to each new view as it appears and moves it on when one
    // goes, and a key may come in between.
    void aKeyWhileItStartsEndsIt_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::newRow("two outputs") << 2;
        QTest::newRow("seven outputs") << 7;
    }

    void aKeyWhileItStartsEndsIt()
    {
        QFETCH(int, outputs);
        QVERIFY2(startSway(QStringList(QVector<QString>(outputs, QStringLiteral("640x360")).toList())),
                 "sway did not start with its outputs");
        std::unique_ptr<QProcess> saver = startSaver();
        const qint64 pid = saver->processId();
        QVERIFY2(waitFor([&] { return saver->state() != QProcess::Running || !views(pid).isEmpty(); }, 30000),
                 "the saver shows nothing");
        typeKey();
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // An output added while the saver plays is covered too, by a window
    // that plays on with the others, and a key still ends the saver.
    void coversAnOutputAddedWhilePlaying()
    {
        QVERIFY2(startSway({QStringLiteral("1024x768")}), "sway did not start with its output");
        std::unique_ptr<QProcess> saver = startSaver();
        const qint64 pid = saver->processId();
        QVERIFY2(waitFor([&] { return saver->state() != QProcess::Running || coversEveryOutput(pid); }, 30000),
                 "the saver does not cover its output");
        runInSession(QStringLiteral("swaymsg"), {QStringLiteral("create_output")});
        // Where sway placed it.
        QVERIFY(waitFor([&] {
            const QJsonArray outputs = QJsonDocument::fromJson(runInSession(QStringLiteral("swaymsg"),
                                                                            {QStringLiteral("-t"), QStringLiteral("get_outputs"), QStringLiteral("-r")}))
                                           .array();
            for (const QJsonValue &output : outputs) {
                const QJsonObject rect = output.toObject().value(QStringLiteral("rect")).toObject();
                const QRect placed(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                                   rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt());
                if (!placed.isEmpty())
                    m_outputs.insert(output.toObject().value(QStringLiteral("name")).toString(), placed);
            }
            return m_outputs.size() == 2;
        }, 15000));
        QVERIFY2(waitFor([&] { return saver->state() != QProcess::Running || coversEveryOutput(pid); }, 30000),
                 "the output added is not covered");
        QCOMPARE(saver->state(), QProcess::Running);
        typeKey();
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // With manual close chosen a key changes nothing; closing the saver's
    // windows (as the compositor's close key does) ends it with 0.
    void manualCloseIgnoresKeys()
    {
        QVERIFY2(startSway({QStringLiteral("1024x768")}), "sway did not start with its output");
        QVERIFY(m_user->writeFile(QStringLiteral(".config/Korvanel/Korvanel.conf"), "[General]\nManualClose=true\n"));
        std::unique_ptr<QProcess> saver = startSaver();
        const qint64 pid = saver->processId();
        QVERIFY(waitFor([&] { return saver->state() != QProcess::Running || coversEveryOutput(pid); }, 30000));
        typeKey();
        QVERIFY2(!saver->waitForFinished(1500), "a key ended the saver");
        runInSession(QStringLiteral("swaymsg"), {QStringLiteral("[pid=%1]").arg(pid), QStringLiteral("kill")});
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // The README's swayidle line, with timeouts of seconds: the saver starts
    // on idle, the lock comes on time while it plays (swayidle is not held
    // up by it), and input ends it. swaylock, which needs a seat with a
    // keyboard to stand, is played by a script that notes whether the saver
    // was there when the lock came.
    void readmesSwayidleLineLocksWhileTheSaverPlays()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("swayidle")).isEmpty())
            QSKIP("no swayidle here");
        QFile readme(QStringLiteral(KORVANEL_README));
        QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
        QByteArray line;
        while (!readme.atEnd() && !line.startsWith("exec swayidle"))
            line = readme.readLine().trimmed();
        QVERIFY2(line.startsWith("exec swayidle"), "the README has no swayidle line");
        for (const auto &[from, to] : {std::pair<QByteArray, QByteArray>{"/usr/libexec/xscreensaver/Korvanel.scr", saver().toLocal8Bit()},
                                       {"timeout 600 ", "timeout 2 "}, {"timeout 900 ", "timeout 4 "}}) {
            QVERIFY2(line.contains(from), line.constData());
            line.replace(from, to);
        }
        QVERIFY(m_user->writeFile(QStringLiteral("bin/swaylock"),
                                  "#!/bin/sh\n"
                                  "if pgrep -u \"$USER\" -x Korvanel.scr >/dev/null; then echo playing; else echo alone; fi"
                                  " >>\"$XDG_RUNTIME_DIR/locks\"\n"));
        QVERIFY(QFile::setPermissions(m_user->home() + QStringLiteral("/bin/swaylock"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        QFile locks(m_user->runtimeFolder() + QStringLiteral("/locks"));
        QVERIFY2(startSway({QStringLiteral("1024x768"), QStringLiteral("800x600")}, true, line + '\n'),
                 "sway did not start with its outputs");
        // The stand-in's line whole: the shell makes the file before it writes.
        QByteArray noted;
        QVERIFY2(waitFor([&] {
                     if (!locks.open(QIODevice::ReadOnly))
                         return false;
                     noted = locks.readLine();
                     locks.close();
                     return noted.endsWith('\n');
                 }, 30000),
                 "no lock came");
        QCOMPARE(noted.trimmed(), QByteArray("playing"));
        QList<qint64> savers = m_user->processes("Korvanel.scr");
        QCOMPARE(savers.size(), 1);
        QVERIFY2(waitFor([&] { return coversEveryOutput(savers.first()); }, 30000), "the saver does not cover every output");
        // That saver ends; 2 s of idleness later swayidle starts another, as
        // it should.
        typeKey();
        QVERIFY2(waitFor([&] { return !m_user->processes("Korvanel.scr").contains(savers.first()); }, 10000),
                 "the saver plays on after a key");
    }
};

KORVANEL_TEST_MAIN(TestWaylandMode)
#include "tst_waylandmode.moc"
