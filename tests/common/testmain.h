#pragma once

// The main function of a Korvanel test program: the settings go to a fresh
// temporary configuration folder (never the user's), then the one
// application object is built and the test object runs.

#include "qtapplication.h"

#include <QTemporaryDir>
#include <QtTest>

namespace korvanel::test {

// The configuration folder of this test run; QSettings writes below it.
inline const QTemporaryDir &configFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// Points the user's configuration folder at configFolder(). Must run before
// the application object reads its settings.
inline void isolateSettings()
{
    qputenv("XDG_CONFIG_HOME", configFolder().path().toLocal8Bit());
}

} // namespace korvanel::test

#define KORVANEL_TEST_MAIN(TestObject)                  \
    int main(int argc, char *argv[])                    \
    {                                                   \
        korvanel::test::isolateSettings();              \
        QtApplication app(argc, argv);                  \
        TestObject tc;                                  \
        QTEST_SET_MAIN_SOURCE_PATH                      \
        return QTest::qExec(&tc, argc, argv);           \
    }
