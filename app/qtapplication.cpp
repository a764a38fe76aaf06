#include "qtapplication.h"

#include "platform.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QSettings>

const char *const QtApplication::defaultText1 = "Episode X";
const char *const QtApplication::defaultText2 = "THE SOFTWARE DEVELOPER";
const char *const QtApplication::defaultText3 =
    "It is in a period of dark times all around the European galaxy for the software development.\n\n"
    "Hoping to resolve all the matters against the deadly IT battleships, the greedy managers have "
    "stopped all shipping to the small group of programmers in service.\n\n"
    "While the Congress of the Developers Republic endlessly debates this alarming chain of events, "
    "the Supreme Guru has secretly dispatched two Senior Developers, the guardians of code and design "
    "in the galaxy, to settle the conflict....";

static void initResources()
{
    // The resources live in a static library: referencing them here makes
    // the linker keep them.
    Q_INIT_RESOURCE(korvanel);
}

// The executable's file name without directory and without everything from
// its first dot on: Korvanel.scr gives Korvanel. The toolkit derives the name
// this way on Windows only; elsewhere it keeps the extension.
static QString nameFromExecutable()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().section(QLatin1Char('.'), 0, 0);
}

QtApplication::QtApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_registryPath(QStringLiteral("HKEY_CURRENT_USER\\Software\\%1").arg(nameFromExecutable()))
    , m_text1(QString::fromLatin1(defaultText1))
    , m_text2(QString::fromLatin1(defaultText2))
    , m_text3(QString::fromLatin1(defaultText3))
{
    setApplicationName(nameFromExecutable());
    setObjectName(QStringLiteral("QtApplication"));
    initResources();

    // A font that yields no family leaves fontFamily empty: the toolkit then
    // lays the crawl out in its default font.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/font/FranklinGothic.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        m_fontFamily = families.first();

    loadSettings();

    m_clock = std::make_unique<QElapsedTimer>();
    m_clock->start();
}

QtApplication::~QtApplication() = default;

void QtApplication::loadSettings()
{
    const std::unique_ptr<QSettings> settings = platform::openUserSettings(m_registryPath);
    m_manualClose = settings->value(QStringLiteral("ManualClose"), m_manualClose).toBool();
    m_customizedText = settings->value(QStringLiteral("CustomizedText"), m_customizedText).toBool();
    m_episode = settings->value(QStringLiteral("Episode"), m_episode).toInt();
    m_currentEpisode = m_episode;
    m_episodeFixed = settings->value(QStringLiteral("EpisodeFixed"), m_episodeFixed).toBool();
    m_text1 = settings->value(QStringLiteral("Text1"), m_text1).toString();
    m_text2 = settings->value(QStringLiteral("Text2"), m_text2).toString();
    m_text3 = settings->value(QStringLiteral("Text3"), m_text3).toString();
}

void QtApplication::saveSettings()
{
    const std::unique_ptr<QSettings> settings = platform::openUserSettings(m_registryPath);
    settings->setValue(QStringLiteral("ManualClose"), m_manualClose);
    settings->setValue(QStringLiteral("CustomizedText"), m_customizedText);
    settings->setValue(QStringLiteral("Episode"), m_episode);
    settings->setValue(QStringLiteral("EpisodeFixed"), m_episodeFixed);
    settings->setValue(QStringLiteral("Text1"), m_text1);
    settings->setValue(QStringLiteral("Text2"), m_text2);
    settings->setValue(QStringLiteral("Text3"), m_text3);
}

QString QtApplication::customizedHtml() const
{
    // The user's texts go in unescaped on purpose: markup typed into the
    // custom text takes effect in the crawl.
    QString body = m_text3;
    body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QLatin1String("<p align=\"center\">") + m_text1
        + QLatin1String("<br></p><p align=\"center\">") + m_text2
        + QLatin1String("<br></p><p align=\"justify\">") + body
        + QLatin1String("</p>");
}

void QtApplication::setEpisode(int v)
{
    m_episode = v;
    m_currentEpisode = v;
    emit textChanged();
}

void QtApplication::nextEpisode()
{
    // C++ remainder truncates: from a negative index the episode climbs
    // back towards 0 one step at a time.
    m_currentEpisode = (m_currentEpisode + 1) % 9;
    emit textChanged();
}

void QtApplication::setEpisodeFixed(bool b)
{
    m_episodeFixed = b;
    m_currentEpisode = m_episode;
    emit textChanged();
}

void QtApplication::setCustomizedText(bool b)
{
    m_customizedText = b;
    emit textChanged();
}

void QtApplication::setManualClose(bool b)
{
    m_manualClose = b;
}

void QtApplication::setText1(const QString &text)
{
    m_text1 = text;
    emit textChanged();
}

void QtApplication::setText2(const QString &text)
{
    m_text2 = text;
    emit textChanged();
}

void QtApplication::setText3(const QString &text)
{
    m_text3 = text;
    emit textChanged();
}
