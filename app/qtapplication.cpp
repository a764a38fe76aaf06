#include "qtapplication.h"

#include "platform.h"

#include <QFileInfo>
#include <QFontDatabase>

#include <type_traits>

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
{
    setApplicationName(nameFromExecutable());
    // Icons and pixmaps at the screen's device pixel ratio: the style's
    // standard icons and our own (which have @2x files) stay sharp at 2x.
    setAttribute(Qt::AA_UseHighDpiPixmaps);
    setObjectName(QStringLiteral("QtApplication"));
    initResources();

    loadSettings();

    // Not started yet: the sequence begins with the first frame drawn.
    m_clock = std::make_unique<QElapsedTimer>();
    m_clockHoldLimit.setSingleShot(true);
    m_clockHoldLimit.setInterval(clockHoldLimitMs);
    connect(&m_clockHoldLimit, &QTimer::timeout, this, [this] {
        m_clockHolders.clear();
        if (!clockStarted())
            m_clock->start();
    });
}

QtApplication::~QtApplication() = default;

QString QtApplication::fontFamily() const
{
    if (!m_fontFamily) {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/font/FranklinGothic.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        m_fontFamily = families.isEmpty() ? QString() : families.first();
    }
    return *m_fontFamily;
}

namespace {

// Stored values as a person or another program may have left them: each
// reader takes what is plainly meant and gives the fallback (the setting's
// default) for anything malformed, of another type or out of range.
// The store hands over texts and numbers only (platform::readUserSettings).

bool storedBool(const QVariant &stored, bool fallback)
{
    if (stored.userType() == QMetaType::LongLong) {
        const qint64 number = stored.toLongLong();
        return number == 0 || number == 1 ? number == 1 : fallback;
    }
    const QString text = stored.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

int storedEpisode(const QVariant &stored, int fallback)
{
    bool ok = false;
    const qint64 episode = stored.userType() == QMetaType::LongLong ? (ok = true, stored.toLongLong())
                                                                     : stored.toString().trimmed().toLongLong(&ok, 10);
    return ok && episode >= 0 && episode < QtApplication::episodeCount ? int(episode) : fallback;
}

QString storedText(const QVariant &stored, const QString &fallback, int maxLength)
{
    return stored.userType() == QMetaType::QString ? QtApplication::bounded(stored.toString(), maxLength) : fallback;
}

} // namespace

QString QtApplication::bounded(const QString &text, int maxLength)
{
    if (text.size() <= maxLength)
        return text;
    if (maxLength <= 0)
        return QString();
    // Never half a character: a pair of surrogates stays whole or goes.
    return text.left(text.at(maxLength - 1).isHighSurrogate() ? maxLength - 1 : maxLength);
}

const std::array<QtApplication::Setting, 7> &QtApplication::settings()
{
    static const std::array<Setting, 7> table{{
        {QLatin1String("ManualClose"), &QtApplication::m_manualClose, false},
        {QLatin1String("CustomizedText"), &QtApplication::m_customizedText, false},
        {QLatin1String("Episode"), &QtApplication::m_episode, defaultEpisode},
        {QLatin1String("EpisodeFixed"), &QtApplication::m_episodeFixed, false},
        {QLatin1String("Text1"), &QtApplication::m_text1, QString::fromLatin1(defaultText1), maxLineLength},
        {QLatin1String("Text2"), &QtApplication::m_text2, QString::fromLatin1(defaultText2), maxLineLength},
        {QLatin1String("Text3"), &QtApplication::m_text3, QString::fromLatin1(defaultText3), maxBodyLength},
    }};
    return table;
}

QStringList QtApplication::settingsKeys()
{
    QStringList keys;
    for (const Setting &setting : settings())
        keys << setting.key;
    return keys;
}

void QtApplication::loadSettings()
{
    // The store leaves out the keys it does not hold.
    const QVariantMap stored = platform::readUserSettings(m_registryPath, settingsKeys());
    for (const Setting &setting : settings()) {
        const QVariant value = stored.value(setting.key);
        std::visit(
            [&](auto member) {
                auto &field = this->*member;
                using Field = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, bool>)
                    field = storedBool(value, setting.defaultValue.toBool());
                else if constexpr (std::is_same_v<Field, int>)
                    field = storedEpisode(value, setting.defaultValue.toInt());
                else
                    field = storedText(value, setting.defaultValue.toString(), setting.maxLength);
                m_loaded.insert(setting.key, QVariant(field));
            },
            setting.member);
    }
    m_currentEpisode = m_episode;
}

QString QtApplication::saveSettings()
{
    // Compared with what the load made of the stored value, not with the
    // stored value itself: a text longer than its limit, a serialized value
    // or one out of range is kept until the user changes the setting, and
    // so is whatever another writer put in the store since the load. What
    // the store does not hold now (never did, or the file was removed
    // meanwhile) is written whatever it is.
    const QVariantMap held = platform::readUserSettings(m_registryPath, settingsKeys());
    QVector<QPair<QString, QVariant>> values;
    for (const Setting &setting : settings())
        std::visit(
            [&](auto member) {
                const QVariant value(this->*member);
                if (!held.contains(setting.key) || m_loaded.value(setting.key) != value)
                    values.append({setting.key, value});
            },
            setting.member);
    const QString error = platform::writeUserSettings(m_registryPath, values);
    if (error.isEmpty())
        for (const auto &value : values)
            m_loaded.insert(value.first, value.second);
    return error;
}

QString QtApplication::customizedHtml() const
{
    // The texts are plain text: escaped, whatever they hold shows as
    // written and nothing in them is taken as markup (which could load
    // files or take the layout exponential time). Each part of the body
    // between blank lines is a paragraph of its own, so that it takes its
    // writing direction from its own text: a left-to-right paragraph after
    // a right-to-left one reads left to right. A part keeps the blank lines
    // that follow it as line breaks.
    QStringList paragraphs{QString()};
    bool written = false; // whether the paragraph so far has a line of text
    const QStringList lines = m_text3.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (i > 0 && lines.at(i - 1).isEmpty() && !line.isEmpty() && written)
            paragraphs << QString();
        else if (i > 0)
            paragraphs.last() += QLatin1String("<br>");
        paragraphs.last() += line.toHtmlEscaped();
        written = written || !line.isEmpty();
    }
    return crawlHtml(m_text1.toHtmlEscaped(), m_text2.toHtmlEscaped(), paragraphs);
}

QString QtApplication::crawlHtml(const QString &line, const QString &title, const QStringList &body)
{
    // Paragraphs of the body meet without spacing: lines apart as the line
    // breaks inside one paragraph are.
    QString html = QLatin1String("<p align=\"center\">") + line + QLatin1String("<br></p><p align=\"center\">") + title
        + QLatin1String("<br></p>");
    for (int i = 0; i < body.size(); ++i) {
        const bool first = i == 0, last = i == body.size() - 1;
        html += first && last ? QLatin1String("<p align=\"justify\">")
            : first           ? QLatin1String("<p align=\"justify\" style=\"margin-bottom:0px\">")
            : last            ? QLatin1String("<p align=\"justify\" style=\"margin-top:0px\">")
                              : QLatin1String("<p align=\"justify\" style=\"margin-top:0px;margin-bottom:0px\">");
        html += body.at(i) + QLatin1String("</p>");
    }
    return html;
}

void QtApplication::holdClock(const QObject *view)
{
    if (!clockStarted() && !m_clockHolders.contains(view))
        m_clockHolders.append(view);
}

void QtApplication::releaseClock(const QObject *view)
{
    m_clockHolders.removeAll(view);
    if (clockStarted())
        return;
    if (m_clockHolders.isEmpty()) {
        m_clock->start();
        return;
    }
    // A screen whose window shows nothing (covered, or refused by the
    // system) must not keep the others' sequence standing still.
    if (!m_clockHoldLimit.isActive())
        m_clockHoldLimit.start();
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
    // back towards 0 one step at a time. In 64 bits, so that no index
    // overflows.
    m_currentEpisode = int((qint64(m_currentEpisode) + 1) % episodeCount);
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

void QtApplication::setCustomTexts(const QString &text1, const QString &text2, const QString &text3)
{
    m_text1 = bounded(text1, maxLineLength);
    m_text2 = bounded(text2, maxLineLength);
    m_text3 = bounded(text3, maxBodyLength);
    emit textChanged();
}
