#pragma once

// previewhost (previewhost.c), the stand-in for the system's preview box,
// driven from a test: started, its box's handle read, then asked one
// command a line.

#include "winsession.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace winsession {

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

} // namespace winsession
