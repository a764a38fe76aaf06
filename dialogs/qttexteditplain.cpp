#include "qttexteditplain.h"

#include "qtapplication.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

QtTextEditPlain::QtTextEditPlain(const QString &text, int maxLength, QWidget *parent)
    : QTextEdit(parent)
    , m_maxLength(maxLength)
{
    setObjectName(QStringLiteral("QtTextEditPlain"));
    setAcceptRichText(false);
    setPlainText(QtApplication::bounded(text, maxLength));

    // Typing and input methods reach the document without insertFromMimeData:
    // whatever goes past the limit is taken out again at once.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        const int excess = length() - m_maxLength;
        if (excess > 0 && added > 0) {
            QTextCursor cursor(document());
            const int end = position + added;
            cursor.setPosition(end - qMin(excess, added));
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    });
    connect(document(), &QTextDocument::contentsChanged, this, [this] { emit lengthChanged(length()); });
}

QString QtTextEditPlain::text() const
{
    // toPlainText() would turn non-breaking spaces into blanks; the raw text
    // keeps them and separates the lines with the paragraph separator.
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return raw;
}

int QtTextEditPlain::length() const
{
    // Every block but the last ends in one separator character.
    return document()->characterCount() - 1;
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
