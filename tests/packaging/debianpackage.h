#pragma once

// The Debian package that CPack made from this build (the debianpackage_build
// test), and the Debian tools that look into it.

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace debianpackage {

// Runs a program to its end and returns what it printed on standard output;
// ok tells whether it ended with code 0.
inline QString run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool ended = process.waitForFinished(120000);
    if (ok)
        *ok = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The one package in the package folder; empty when there is none, or more
// than one and so no telling which this build made.
inline QString file()
{
    const QDir folder(QStringLiteral(KORVANEL_PACKAGE_FOLDER));
    const QStringList packages = folder.entryList({QStringLiteral("*.deb")}, QDir::Files);
    return packages.size() == 1 ? folder.filePath(packages.first()) : QString();
}

// Unpacks the package's files into a folder as dpkg installs them into /.
inline bool unpack(const QString &package, const QString &root)
{
    bool ok = false;
    run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), package, root}, &ok);
    return ok;
}

// One field of the package's control file.
inline QString field(const QString &package, const QString &name)
{
    return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), package, name}).trimmed();
}

// Where the package puts its programs, and its data, below the root.
inline QString hackFolder()
{
    return QStringLiteral(KORVANEL_HACK_DIR);
}
inline QString dataFolder()
{
    return QStringLiteral(KORVANEL_DATA_DIR);
}

} // namespace debianpackage
