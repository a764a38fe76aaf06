#pragma once

// The crawl's text laid out by the textpicture fixture (tests/render/
// textpicture.cpp) in a process of its own, under display settings the
// test's own process cannot change any more: the toolkit reads the dpi once,
// at start.

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace korvanel::test {

// The picture of a text ("0".."8" for an episode, "custom", or "full": the
// custom text with a body as long as the editor takes), laid out by the
// fixture with the given variables set and the toolkit's other scale
// variables unset, written to file; *dpi gets the logical dpi the fixture saw.
// Null when the fixture failed.
inline QImage fixtureTextPicture(const QString &fixture, const QString &text, const QString &file,
                                 const QProcessEnvironment &variables, double *dpi)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *scale : {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        environment.remove(QString::fromLatin1(scale));
    for (const QString &name : variables.keys())
        environment.insert(name, variables.value(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(fixture, {file, text});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QImage();
    *dpi = process.readAllStandardOutput().trimmed().toDouble();
    return QImage(file);
}

// The same at 96 logical dpi.
inline QImage fixtureTextPictureAt96Dpi(const QString &fixture, const QString &text, const QString &file, double *dpi)
{
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
    return fixtureTextPicture(fixture, text, file, variables, dpi);
}

} // namespace korvanel::test
