#pragma once

// Korvanel — architecture in brief.
//
// One executable serves the three roles of the screen-saver protocol
// (startup.h chooses the mode from the command line): full-screen saver
// windows on every screen, a preview inside a host window, or the settings
// dialog. QtApplication is the one store of shared state: the seven user
// settings, the episode now playing, the custom text, the display font and
// the animation clock. Every view (render/) owns a crawl visual that directs
// the title sequence from that clock; the dialogs (dialogs/, gallery/) change
// the settings through the setters below, and textChanged makes every view
// render its text again. The operating system is reached only through
// platform/.

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include <array>
#include <memory>
#include <optional>
#include <variant>

class QtApplication : public QApplication
{
    Q_OBJECT

public:
    QtApplication(int &argc, char **argv);
    ~QtApplication() override;

    // The global application object, as every part of the program reaches it.
    static QtApplication *instance() { return static_cast<QtApplication *>(QCoreApplication::instance()); }

    // Writes the settings the user changed since they were loaded, and those
    // the store does not hold at the moment of saving. A value nobody here
    // changed stays in the store as it is there: one another program (or
    // another settings dialog) wrote since the load, and one the load cut
    // to its limit, could not read or did not accept (each gave what the
    // user saw). Empty when written;
    // otherwise why not, in a sentence for the user, and what was stored
    // stays as it was.
    QString saveSettings();

    bool customizedText() const { return m_customizedText; }
    bool episodeFixed() const { return m_episodeFixed; }
    bool manualClose() const { return m_manualClose; }
    int episode() const { return m_episode; }
    int currentEpisode() const { return m_currentEpisode; }
    QString text1() const { return m_text1; }
    QString text2() const { return m_text2; }
    QString text3() const { return m_text3; }
    // The crawl's face, added to the toolkit's fonts when first asked for:
    // the text is laid out seconds into the sequence, and the face would
    // only delay the first frame. Empty where the font yields no family:
    // the toolkit then lays the crawl out in its default font.
    QString fontFamily() const;
    QString customizedHtml() const;
    // The crawl's markup, from its parts' markup: the episode line and the
    // title centred, each with an empty line under it, then the body
    // justified, in one or more paragraphs (each laid out in the direction
    // of its own text). The built-in episodes and the custom text share it.
    static QString crawlHtml(const QString &line, const QString &title, const QStringList &body);

    // Animation clock in milliseconds since the views' first frames, as a
    // 64-bit integer, exact at any uptime. Visuals keep their start times in
    // this form and convert only the difference to float. It stands at 0
    // until the clock starts (see holdClock()).
    qint64 elapsedMs() const
    {
        return m_clockOverride ? *m_clockOverride : m_clock->isValid() ? m_clock->elapsed() : 0;
    }
    // The clock starts as the first frame reaches the screen, so that its
    // zero is the first frame anyone sees, however long start-up took; with
    // several views (one per screen), as the last of them shows its first
    // frame, so that every screen sees the intro from its beginning. A view
    // holds the clock from its first show until its first frame is on
    // screen (or it will show none). A view that shows nothing for
    // clockHoldLimitMs after another showed its first frame holds it no
    // longer. Once started, the clock runs on: all views share it.
    void holdClock(const QObject *view);
    void releaseClock(const QObject *view);
    bool clockStarted() const { return m_clock->isValid(); }
    static constexpr int clockHoldLimitMs = 2000;

    // Tests drive the animation by setting the clock; clearClock() returns it
    // to the running timer.
    void setClock(qint64 ms) { m_clockOverride = ms; }
    void clearClock() { m_clockOverride.reset(); }

    void setEpisode(int v);
    void nextEpisode();
    void setEpisodeFixed(bool b);
    void setCustomizedText(bool b);
    void setManualClose(bool b);
    // The three texts of the custom episode at once, with one textChanged:
    // the crawl renders its text again once, with all three in place.
    void setCustomTexts(const QString &text1, const QString &text2, const QString &text3);

    // The built-in episodes: indexes 0..8 for "Episode I".."Episode IX".
    static constexpr int episodeCount = 9;

    // The longest custom texts, in UTF-16 units: the episode line and the
    // title each fit about three lines of the crawl, the body about sixty,
    // four times the length of an episode's body. Longer texts, from any
    // source, are cut to these lengths.
    static constexpr int maxLineLength = 100;
    static constexpr int maxBodyLength = 2000;

    // The episode a fresh installation starts with: IV.
    static constexpr int defaultEpisode = 3;
    // The default custom text, as a fresh installation shows it.
    static const char *const defaultText1;
    static const char *const defaultText2;
    static const char *const defaultText3;

    // text, cut after maxLength UTF-16 units (never inside a surrogate pair).
    static QString bounded(const QString &text, int maxLength);

signals:
    void textChanged();

private:
    friend class TestApplication;

    // One stored setting: its key in the store, its default and the member
    // that holds it. A flag is a bool, the episode an int (0..8), a text a
    // QString of at most maxLength UTF-16 units.
    struct Setting
    {
        QLatin1String key;
        std::variant<bool QtApplication::*, int QtApplication::*, QString QtApplication::*> member;
        QVariant defaultValue;
        int maxLength = 0; // texts only
    };
    // The seven settings, in the order they are read and written.
    static const std::array<Setting, 7> &settings();
    static QStringList settingsKeys();
    void loadSettings();

    QString m_registryPath;
    // What loadSettings() made of each setting, by key (its default where
    // the store held none), and what saveSettings() wrote since: a setting
    // whose member differs from it is one the user changed.
    QVariantMap m_loaded;
    bool m_customizedText = false;
    bool m_episodeFixed = false;
    bool m_manualClose = false;
    int m_episode = defaultEpisode;        // 0..8 for the built-in episodes I..IX
    int m_currentEpisode = defaultEpisode; // not persisted
    std::unique_ptr<QElapsedTimer> m_clock;
    QVector<const QObject *> m_clockHolders; // views yet to show their first frame
    QTimer m_clockHoldLimit;                 // single shot, clockHoldLimitMs
    std::optional<qint64> m_clockOverride;
    QString m_text1;
    QString m_text2;
    QString m_text3;
    mutable std::optional<QString> m_fontFamily; // until first asked for
};

// The application object, cast to its own class.
#define qtApp (QtApplication::instance())
