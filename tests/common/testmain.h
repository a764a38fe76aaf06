#pragma once

// The main function of a Korvanel test program: the settings go to a fresh
// temporary configuration folder (never the user's), then the one
// application object is built and the test object runs.

#include "platform.h"
#include "qtapplication.h"

#include <QTemporaryDir>
#include <QtTest>

#ifdef __linux__
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace korvanel::test {

// The configuration folder of this test run; QSettings writes below it.
inline const QTemporaryDir &configFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The settings file of this test run, as the application object writes it
// on Linux.
inline QString settingsFile()
{
    const QString name = QCoreApplication::applicationName();
    return configFolder().path() + QLatin1Char('/') + name + QLatin1Char('/') + name + QStringLiteral(".conf");
}

// Points the user's configuration folder at configFolder(). Must run before
// the application object reads its settings.
inline void isolateSettings()
{
    qputenv("XDG_CONFIG_HOME", configFolder().path().toLocal8Bit());
}

// Puts the application object's choices back as a fresh installation has
// them, whatever the test before chose: the built-in episodes from the
// default one, the default custom text, ended by input. The settings file
// is left as it is.
inline void resetChoices()
{
    qtApp->setManualClose(false);
    qtApp->setCustomizedText(false);
    qtApp->setEpisodeFixed(false);
    qtApp->setEpisode(QtApplication::defaultEpisode);
    qtApp->setCustomTexts(QString::fromLatin1(QtApplication::defaultText1),
                          QString::fromLatin1(QtApplication::defaultText2),
                          QString::fromLatin1(QtApplication::defaultText3));
}

// Gives the custom episode another body, its episode line and title as
// they are, through the one setter of the texts the program has.
inline void setBody(const QString &body)
{
    qtApp->setCustomTexts(qtApp->text1(), qtApp->text2(), body);
}

// Keeps the toolkit's plugins and the GL driver loaded until the process
// ends. Unloaded at exit, their static data would reach the leak checker
// from an unknown module, past every suppression by library name.
inline void keepLibrariesLoaded()
{
#ifdef __linux__
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *) {
            if (info->dlpi_name && (std::strstr(info->dlpi_name, "/plugins/") || std::strstr(info->dlpi_name, "_dri.so")))
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

} // namespace korvanel::test

#define KORVANEL_TEST_MAIN(TestObject)                  \
    int main(int argc, char *argv[])                    \
    {                                                   \
        korvanel::test::isolateSettings();              \
        platform::configureToolkit();                   \
        QtApplication app(argc, argv);                  \
        TestObject tc;                                  \
        QTEST_SET_MAIN_SOURCE_PATH                      \
        const int failures = QTest::qExec(&tc, argc, argv); \
        korvanel::test::keepLibrariesLoaded();          \
        return failures;                                \
    }
