// Preview mode end to end on Windows: Korvanel.scr /p <handle> inside the
// preview box of previewhost (a stand-in for the system's dialog, built
// from previewhost.c), checked from the host's side of the window tree.

#include "testmain.h"
#include "winsession.h"

#include <QElapsedTimer>
#include <QRegularExpression>

using namespace winsession;

namespace {

// The saver's window as the host sees it in its box.
struct Child
{
    quintptr window = 0;
    quintptr parent = 0;
    bool isChild = false;  // IsChild(box, window)
    bool childStyle = false; // WS_CHILD
    bool popupStyle = false; // WS_POPUP
    QSize client;
    QPoint screen; // the client origin on the screen
};

// previewhost, driven one command a line (see previewhost.c).
class Host
{
public:
    Host()
        : m_process(startHelper(QStringLiteral("previewhost.exe")))
    {
        m_box = readLine().toULongLong();
    }
    ~Host()
    {
        if (m_process->state() == QProcess::Running) {
            ask(QStringLiteral("quit"));
            if (!m_process->waitForFinished(10000))
                stop(*m_process);
        }
    }

    quintptr box() const { return m_box; }

    QString ask(const QString &command)
    {
        m_process->write(command.toLatin1() + '\n');
        return readLine();
    }

    Child inspect()
    {
        static const QRegularExpression answer(QStringLiteral(
            "^window (\\d+) parent (\\d+) ischild (\\d) child (\\d) popup (\\d) client (\\d+) (\\d+) screen (-?\\d+) (-?\\d+)$"));
        const QRegularExpressionMatch match = answer.match(ask(QStringLiteral("inspect")));
        Child child;
        if (match.hasMatch()) {
            child.window = match.captured(1).toULongLong();
            child.parent = match.captured(2).toULongLong();
            child.isChild = match.captured(3) == QLatin1String("1");
            child.childStyle = match.captured(4) == QLatin1String("1");
            child.popupStyle = match.captured(5) == QLatin1String("1");
            child.client = QSize(match.captured(6).toInt(), match.captured(7).toInt());
            child.screen = QPoint(match.captured(8).toInt(), match.captured(9).toInt());
        }
        return child;
    }

    QPoint boxOrigin()
    {
        const QStringList parts = ask(QStringLiteral("box")).split(QLatin1Char(' '));
        return parts.size() == 3 ? QPoint(parts.at(1).toInt(), parts.at(2).toInt()) : QPoint();
    }

private:
    QString readLine()
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_process->canReadLine() && timer.elapsed() < 30000)
            m_process->waitForReadyRead(1000);
        return QString::fromLatin1(m_process->readLine()).trimmed();
    }

    std::unique_ptr<QProcess> m_process;
    quintptr m_box = 0;
};

} // namespace

class TestWindowsPreviewMode : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearSettings(); }

    void livesInTheBoxAndEndsWithIt()
    {
        Host host;
        QVERIFY(host.box() != 0);
        std::unique_ptr<QProcess> saver = startSaver({QStringLiteral("/p"), QString::number(host.box())});

        const QSize boxSize(152, 112); // the system's preview box
        Child child;
        QVERIFY2(waitFor([&] {
                     child = host.inspect();
                     return child.window != 0 && child.client == boxSize;
                 }, 60000),
                 "no window of the saver fills the box");
        QCOMPARE(child.parent, host.box());
        QVERIFY(child.isChild);
        QVERIFY2(child.childStyle, "the saver's window is not a child window");
        QVERIFY2(!child.popupStyle, "the saver's window is still a pop-up window");
        QCOMPARE(child.screen, host.boxOrigin());

        const QRect boxOnScreen(child.screen, boxSize);
        if (underWine()) {
            // Wine 8 does not show what OpenGL draws in a child window, the
            // saver's or a plain WGL program's alike: the box keeps the
            // host's background.
            qInfo("the drawing in the box is not checked under Wine");
        } else {
            QVERIFY2(waitFor([&] { return notAllBlack(grabScreen(boxOnScreen)); }, 30000), "the box stays black");
        }

        // A child moves with its parent.
        const QPoint before = host.boxOrigin();
        QCOMPARE(host.ask(QStringLiteral("move 300 200")), QStringLiteral("moved"));
        const QPoint shift = host.boxOrigin() - before;
        QVERIFY(!shift.isNull());
        QCOMPARE(host.inspect().screen, child.screen + shift);

        // The host check runs once a second: the saver is gone within two.
        QCOMPARE(host.ask(QStringLiteral("destroy")), QStringLiteral("destroyed"));
        QElapsedTimer sinceGone;
        sinceGone.start();
        QVERIFY(endsWithZero(*saver, 10000));
        qInfo("ended %lld ms after the box was destroyed", sinceGone.elapsed());
        QVERIFY(sinceGone.elapsed() < 2000);
    }

    void handlesThatNameNoWindowEnd_data()
    {
        QTest::addColumn<QString>("handle");
        QTest::newRow("0") << "0";
        QTest::newRow("not a number") << "abc";
    }

    void handlesThatNameNoWindowEnd()
    {
        QFETCH(QString, handle);
        std::unique_ptr<QProcess> saver = startSaver({QStringLiteral("/p"), handle});
        QVERIFY(endsWithZero(*saver, 30000));
    }
};

KORVANEL_TEST_MAIN(TestWindowsPreviewMode)
#include "tst_windowspreviewmode.moc"
