// The application object: settings persistence, setters and their signal,
// the custom text's rich-text form, episode advance and the clock.

#include "testmain.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>

class TestApplication : public QObject
{
    Q_OBJECT

    QString settingsFile() const
    {
        const QString name = QCoreApplication::applicationName();
        return korvanel::test::configFolder().path() + QLatin1Char('/') + name + QLatin1Char('/') + name
            + QStringLiteral(".conf");
    }

    // Stores values as another writer would have left them. Written through
    // QSettings, so that the store's cache of the file stays coherent.
    void store(const QVariantMap &values)
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.clear();
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }

    // Puts the application back to a fresh installation's state.
    void resetToDefaults()
    {
        store({});
        QtApplication *app = qtApp;
        app->m_manualClose = app->m_customizedText = app->m_episodeFixed = false;
        app->m_episode = app->m_currentEpisode = 3;
        app->m_text1 = QString::fromLatin1(QtApplication::defaultText1);
        app->m_text2 = QString::fromLatin1(QtApplication::defaultText2);
        app->m_text3 = QString::fromLatin1(QtApplication::defaultText3);
    }

private slots:
    void init() { resetToDefaults(); }
    void cleanup() { qtApp->clearClock(); }

    void defaultsWithoutSettings()
    {
        qtApp->loadSettings();
        QCOMPARE(qtApp->episode(), 3);
        QCOMPARE(qtApp->currentEpisode(), 3);
        QVERIFY(!qtApp->manualClose());
        QVERIFY(!qtApp->customizedText());
        QVERIFY(!qtApp->episodeFixed());
        QCOMPARE(qtApp->text1(), QStringLiteral("Episode X"));
        QCOMPARE(qtApp->text2(), QStringLiteral("THE SOFTWARE DEVELOPER"));
        QCOMPARE(qtApp->text3().size(), 489);
        QVERIFY(qtApp->text3().startsWith(QStringLiteral("It is in a period of dark times")));
        QVERIFY(qtApp->text3().endsWith(QStringLiteral("to settle the conflict....")));
        QCOMPARE(qtApp->text3().count(QStringLiteral("\n\n")), 2);
    }

    void displayFontLoaded()
    {
        QVERIFY(!qtApp->fontFamily().isEmpty());
    }

    void settingsLiveInTheUserConfigFolder()
    {
        qtApp->saveSettings();
        QVERIFY2(QFile::exists(settingsFile()), qPrintable(settingsFile()));
        QVERIFY(!QFile::exists(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + QCoreApplication::applicationName()));
    }

    void loadReadsStoredValues_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<bool>("manualClose");
        QTest::addColumn<bool>("customizedText");
        QTest::addColumn<int>("episode");
        QTest::addColumn<bool>("episodeFixed");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text3");

        const QString body = QString::fromLatin1(QtApplication::defaultText3);
        QTest::newRow("all keys")
            << QVariantMap{{"ManualClose", true}, {"CustomizedText", true}, {"Episode", 5}, {"EpisodeFixed", true},
                           {"Text1", "Episode Y"}, {"Text2", "T"}, {"Text3", "a\nb"}}
            << true << true << 5 << true << QStringLiteral("Episode Y") << QStringLiteral("a\nb");
        QTest::newRow("absent keys keep defaults")
            << QVariantMap{{"Episode", 1}} << false << false << 1 << false << QStringLiteral("Episode X") << body;
        QTest::newRow("episode outside 0..8 kept")
            << QVariantMap{{"Episode", 12}} << false << false << 12 << false << QStringLiteral("Episode X") << body;
        QTest::newRow("negative episode kept")
            << QVariantMap{{"Episode", -5}} << false << false << -5 << false << QStringLiteral("Episode X") << body;
        QTest::newRow("wrong types convert as QVariant does")
            << QVariantMap{{"ManualClose", "false"}, {"CustomizedText", "maybe"}, {"Episode", "abc"},
                           {"EpisodeFixed", 0}, {"Text1", 42}}
            << false << true << 0 << false << QStringLiteral("42") << body;
        QTest::newRow("empty texts stay empty")
            << QVariantMap{{"Text1", ""}, {"Text3", ""}} << false << false << 3 << false << QString() << QString();
    }

    void loadReadsStoredValues()
    {
        QFETCH(QVariantMap, stored);
        store(stored);
        qtApp->loadSettings();
        QTEST(qtApp->manualClose(), "manualClose");
        QTEST(qtApp->customizedText(), "customizedText");
        QTEST(qtApp->episode(), "episode");
        QTEST(qtApp->currentEpisode(), "episode");
        QTEST(qtApp->episodeFixed(), "episodeFixed");
        QTEST(qtApp->text1(), "text1");
        QTEST(qtApp->text3(), "text3");
    }

    void saveWritesAllSevenKeysAndNotTheCurrentEpisode()
    {
        qtApp->setManualClose(true);
        qtApp->setEpisode(8);
        qtApp->nextEpisode(); // plays episode 0 now; 8 stays the chosen one
        qtApp->setText3(QStringLiteral("one\ntwo"));
        qtApp->saveSettings();

        const QSettings stored(settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.allKeys().size(), 7);
        QCOMPARE(stored.value("ManualClose").toBool(), true);
        QCOMPARE(stored.value("CustomizedText").toBool(), false);
        QCOMPARE(stored.value("Episode").toInt(), 8);
        QCOMPARE(stored.value("EpisodeFixed").toBool(), false);
        QCOMPARE(stored.value("Text1").toString(), QStringLiteral("Episode X"));
        QCOMPARE(stored.value("Text2").toString(), QStringLiteral("THE SOFTWARE DEVELOPER"));
        QCOMPARE(stored.value("Text3").toString(), QStringLiteral("one\ntwo"));
    }

    void saveThenLoadRestoresEverything()
    {
        qtApp->setManualClose(true);
        qtApp->setCustomizedText(true);
        qtApp->setEpisode(8);
        qtApp->setEpisodeFixed(true);
        qtApp->nextEpisode();
        qtApp->setText1(QStringLiteral("Épisode"));
        qtApp->setText2(QStringLiteral("x=y, [z]"));
        qtApp->setText3(QStringLiteral("one\n\ntwo <b>bold</b>"));
        qtApp->saveSettings();

        QtApplication *app = qtApp;
        app->m_manualClose = app->m_customizedText = app->m_episodeFixed = false;
        app->m_episode = app->m_currentEpisode = 3;
        app->m_text1 = app->m_text2 = app->m_text3 = QString();
        app->loadSettings();

        QVERIFY(app->manualClose());
        QVERIFY(app->customizedText());
        QVERIFY(app->episodeFixed());
        QCOMPARE(app->episode(), 8);
        QCOMPARE(app->currentEpisode(), 8); // the advance was not written
        QCOMPARE(app->text1(), QStringLiteral("Épisode"));
        QCOMPARE(app->text2(), QStringLiteral("x=y, [z]"));
        QCOMPARE(app->text3(), QStringLiteral("one\n\ntwo <b>bold</b>"));
    }

    void settersAndTheirSignal_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("emissions");
        QTest::newRow("setEpisode") << "setEpisode" << 1;
        QTest::newRow("nextEpisode") << "nextEpisode" << 1;
        QTest::newRow("setEpisodeFixed") << "setEpisodeFixed" << 1;
        QTest::newRow("setCustomizedText") << "setCustomizedText" << 1;
        QTest::newRow("setManualClose") << "setManualClose" << 0;
        QTest::newRow("setText1") << "setText1" << 1;
        QTest::newRow("setText2") << "setText2" << 1;
        QTest::newRow("setText3") << "setText3" << 1;
    }

    void settersAndTheirSignal()
    {
        QFETCH(QString, setter);
        QSignalSpy spy(qtApp, &QtApplication::textChanged);
        // Each setter is called with the value it already holds: no setter
        // compares, so every one that affects the text emits anyway.
        QtApplication *app = qtApp;
        if (setter == "setEpisode") app->setEpisode(app->episode());
        if (setter == "nextEpisode") app->nextEpisode();
        if (setter == "setEpisodeFixed") app->setEpisodeFixed(app->episodeFixed());
        if (setter == "setCustomizedText") app->setCustomizedText(app->customizedText());
        if (setter == "setManualClose") app->setManualClose(true);
        if (setter == "setText1") app->setText1(app->text1());
        if (setter == "setText2") app->setText2(app->text2());
        if (setter == "setText3") app->setText3(app->text3());
        QTEST(spy.count(), "emissions");
    }

    void setEpisodeSetsBothIndexes()
    {
        qtApp->setEpisode(6);
        QCOMPARE(qtApp->episode(), 6);
        QCOMPARE(qtApp->currentEpisode(), 6);
    }

    void setEpisodeFixedPutsTheCurrentEpisodeBack()
    {
        qtApp->setEpisode(2);
        qtApp->nextEpisode();
        qtApp->nextEpisode();
        QCOMPARE(qtApp->currentEpisode(), 4);
        QSignalSpy spy(qtApp, &QtApplication::textChanged);
        qtApp->setEpisodeFixed(false);
        QCOMPARE(qtApp->currentEpisode(), 2);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!qtApp->episodeFixed());
    }

    void nextEpisode_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("3 to 4") << 3 << 4;
        QTest::newRow("8 wraps to 0") << 8 << 0;
        QTest::newRow("12 gives 4") << 12 << 4;
        QTest::newRow("-5 gives -4") << -5 << -4;
        QTest::newRow("-1 gives 0") << -1 << 0;
    }

    void nextEpisode()
    {
        QFETCH(int, from);
        qtApp->setEpisode(from);
        qtApp->nextEpisode();
        QTEST(qtApp->currentEpisode(), "to");
        QCOMPARE(qtApp->episode(), from);
    }

    void customizedHtml_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("text3");
        QTest::addColumn<QString>("html");
        QTest::newRow("example") << "A" << "B" << "x\ny"
            << "<p align=\"center\">A<br></p><p align=\"center\">B<br></p><p align=\"justify\">x<br>y</p>";
        QTest::newRow("markup passes through") << "<i>I</i>" << "T" << "a <b>b</b>\n\nc"
            << "<p align=\"center\"><i>I</i><br></p><p align=\"center\">T<br></p><p align=\"justify\">a <b>b</b><br><br>c</p>";
        QTest::newRow("line feeds only replaced in the body") << "1\n2" << "3\n4" << "5\n6"
            << "<p align=\"center\">1\n2<br></p><p align=\"center\">3\n4<br></p><p align=\"justify\">5<br>6</p>";
        QTest::newRow("empty") << "" << "" << ""
            << "<p align=\"center\"><br></p><p align=\"center\"><br></p><p align=\"justify\"></p>";
    }

    void customizedHtml()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(QString, text3);
        qtApp->setText1(text1);
        qtApp->setText2(text2);
        qtApp->setText3(text3);
        QTEST(qtApp->customizedHtml(), "html");
    }

    void clockCanBeSetAndCleared()
    {
        qtApp->setClock(1234);
        QCOMPARE(qtApp->elapsedMs(), qint64(1234));
        QCOMPARE(qtApp->elapsed(), 1234.0f);
        qtApp->clearClock();
        const qint64 running = qtApp->elapsedMs();
        QVERIFY(running >= 0 && running < 10 * 60 * 1000);
    }

    void clockStaysExactAfterThirtyDays()
    {
        const qint64 thirtyDays = 30LL * 24 * 3600 * 1000;
        qtApp->setClock(thirtyDays);
        const qint64 start = qtApp->elapsedMs();
        qtApp->setClock(thirtyDays + 40); // one frame later
        QCOMPARE(float(qtApp->elapsedMs() - start), 40.0f);
        // The float clock alone cannot tell these two moments apart.
        QCOMPARE(qtApp->elapsed() - float(start), 0.0f);
    }
};

KORVANEL_TEST_MAIN(TestApplication)
#include "tst_application.moc"
