#include "qttexteditplain.h"

#include "qtapplication.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
bool isBreak(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

int breaksIn(const QString &text, int from, int to)
{
    int count = 0;
    for (int i = from; i < to; ++i)
        count += isBreak(text.at(i));
    return count;
}
} // namespace

QtTextEditPlain::QtTextEditPlain(const QString &text, int maxLength, QWidget *parent)
    : QTextEdit(parent)
    , m_maxLength(maxLength)
{
    setObjectName(QStringLiteral("QtTextEditPlain"));
    setAcceptRichText(false);
    m_given = QtApplication::bounded(text, maxLength);
    setPlainText(m_given);
    m_shownRaw = m_raw = document()->toRawText();
    // Each break of the document against the given text's: a CRLF is one
    // break, and every other character stands as given. Should the document
    // have shown the text otherwise, no given break is kept (text() still
    // gives the text back unchanged while nobody edits it).
    const QString givenBreaks = QStringLiteral("\r\n\u2028\u2029");
    for (int i = 0, k = 0; k < m_raw.size(); ++k, ++i) {
        const bool shownBreak = isBreak(m_raw.at(k));
        if (i >= m_given.size() || shownBreak != givenBreaks.contains(m_given.at(i))
            || (!shownBreak && m_given.at(i) != m_raw.at(k))) {
            m_breaks.clear();
            break;
        }
        if (shownBreak) {
            const int length = m_given.midRef(i, 2) == QLatin1String("\r\n") ? 2 : 1;
            m_breaks.append(m_given.mid(i, length));
            i += length - 1;
        }
    }
    m_breaks.resize(breaksIn(m_raw, 0, m_raw.size()));

    // First, so that the limit's own edit below comes after the one that
    // went past it.
    connect(document(), &QTextDocument::contentsChange, this, &QtTextEditPlain::followEdit);
    // Typing and input methods reach the document without insertFromMimeData:
    // whatever goes past the limit is taken out again at once.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        const int excess = length() - m_maxLength;
        if (excess > 0 && added > 0) {
            QTextCursor cursor(document());
            const int end = position + added;
            const int cut = qMin(excess, added);
            cursor.setPosition(end - cut);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            // The document tells of no edit made while it tells of one.
            followEdit(end - cut, cut, 0);
        }
    });
    connect(document(), &QTextDocument::contentsChanged, this, [this] { emit lengthChanged(length()); });
}

void QtTextEditPlain::followEdit(int position, int removed, int added)
{
    const QString raw = document()->toRawText();
    if (raw == m_raw)
        return; // a change of format alone
    m_breaks = followedBreaks(m_raw, m_breaks, raw, position, removed, added);
    m_raw = raw;
}

QVector<QString> QtTextEditPlain::followedBreaks(const QString &before, const QVector<QString> &breaks,
                                                 const QString &after, int position, int removed, int added)
{
    // Breaks that do not match the text (an edit nobody told of) are all
    // taken as the user's own.
    if (breaks.size() != breaksIn(before, 0, before.size()))
        return QVector<QString>(breaksIn(after, 0, after.size()));
    // The document names the part that changed; it may name more than
    // changed, so what the old and the new part share at their end is
    // taken off. Should its numbers not fit the texts, the part is what
    // lies between what the two share at their start and at their end.
    const auto shared = [&](int start, int oldEnd, int newEnd) {
        return before.leftRef(start) == after.leftRef(start) && before.midRef(oldEnd) == after.midRef(newEnd);
    };
    int start = position, oldEnd = position + removed, newEnd = position + added;
    if (start < 0 || oldEnd > before.size() || newEnd > after.size() || before.size() - oldEnd != after.size() - newEnd
        || !shared(start, oldEnd, newEnd)) {
        const int shorter = qMin(after.size(), before.size());
        start = 0;
        while (start < shorter && after.at(start) == before.at(start))
            ++start;
        oldEnd = before.size();
        newEnd = after.size();
    }
    while (oldEnd > start && newEnd > start && before.at(oldEnd - 1) == after.at(newEnd - 1)) {
        --oldEnd;
        --newEnd;
    }
    const int first = breaksIn(before, 0, start);
    QVector<QString> followed = breaks;
    followed.erase(followed.begin() + first, followed.begin() + first + breaksIn(before, start, oldEnd));
    followed.insert(first, breaksIn(after, start, newEnd), QString());
    return followed;
}

QString QtTextEditPlain::text() const
{
    // The document as it is now, should an edit have gone untold.
    const QString raw = document()->toRawText();
    if (raw == m_shownRaw)
        return m_given;
    const QVector<QString> breaks = raw == m_raw ? m_breaks : followedBreaks(m_raw, m_breaks, raw, -1, 0, 0);
    // toPlainText() would turn non-breaking spaces into blanks; the raw text
    // keeps them and separates the lines with the paragraph separator.
    QString text;
    text.reserve(raw.size());
    int k = 0;
    for (const QChar c : raw) {
        if (!isBreak(c))
            text += c;
        else if (const QString &given = breaks.at(k++); !given.isEmpty())
            text += given;
        else
            text += QLatin1Char('\n');
    }
    return text;
}

int QtTextEditPlain::length() const
{
    // Every block but the last ends in one separator character; a given
    // CRLF is two.
    return document()->characterCount() - 1 + int(m_breaks.count(QStringLiteral("\r\n")));
}

int QtTextEditPlain::room() const
{
    const QTextCursor cursor = textCursor();
    return m_maxLength - length() + (cursor.selectionEnd() - cursor.selectionStart());
}

void QtTextEditPlain::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    const QString cut = QtApplication::bounded(source->text(), qMax(0, room()));
    if (!cut.isEmpty() || textCursor().hasSelection())
        textCursor().insertText(cut);
    ensureCursorVisible();
}
