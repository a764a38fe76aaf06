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

    QString saver() const { return m_programs.filePath(QStringLiteral("Korvanel.scr")); }

    // The session's environment for the user's programs: the saver's, as
    // every end-to-end test gives it, without an X display.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = saverEnvironment(QString(), QString());
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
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

    // sway with the given outputs' modes, side by side.
    bool startSway(const QStringList &modes)
    {
        QByteArray config;
        int x = 0;
        for (int i = 0; i < modes.size(); ++i) {
            const QString name = QStringLiteral("HEADLESS-%1").arg(i + 1);
            const QSize size(modes.at(i).section(QLatin1Char('x'), 0, 0).toInt(), modes.at(i).section(QLatin1Char('x'), 1, 1).toInt());
            config += QStringLiteral("output %1 resolution %2 position %3 0\n").arg(name, modes.at(i)).arg(x).toLatin1();
            m_outputs.insert(name, QRect(QPoint(x, 0), size));
            x += size.width();
        }
        if (!m_user->writeFile(QStringLiteral("sway.conf"), config))
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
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
    }

    // The saver full screen, as the session starts it on idle (with no
    // platform chosen: the session's type chooses Wayland).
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

    void cleanup() { stopSway(); }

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
        QTest::newRow("one output") << QStringList{QStringLiteral("1280x720")};
        QTest::newRow("two outputs") << QStringList{QStringLiteral("1280x720"), QStringLiteral("800x600")};
    }

    void coversEveryOutputAndAKeyEndsIt()
    {
        QFETCH(QStringList, modes);
        QVERIFY2(startSway(modes), "sway did not start with its outputs");
        std::unique_ptr<QProcess> saver = startSaver();
        const qint64 pid = saver->processId();
        QVERIFY2(waitFor([&] { return saver->state() != QProcess::Running || coversEveryOutput(pid); }, 30000),
                 "the saver does not cover every output");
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
};

KORVANEL_TEST_MAIN(TestWaylandMode)
#include "tst_waylandmode.moc"
