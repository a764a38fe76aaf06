#pragma once

#include <QString>
#include <QTextEdit>
#include <QVector>

// A text editor for plain text of bounded length. What it shows is exactly
// the text it was given: nothing is read as markup, pasted or dropped
// formatting is dropped, and text() gives back every character as it stands
// (runs of blanks, non-breaking spaces). Every line break of the text it was
// given (LF, CR, CRLF, U+2028, U+2029) shows as a line break, and text()
// gives each back as it was written until the user deletes it or edits
// across it; a break the user makes is a line feed. Typing, pasting or
// dropping stops at maxLength characters (UTF-16 units); a paste is cut
// before it reaches the document, so a huge clipboard costs nothing.
class QtTextEditPlain : public QTextEdit
{
    Q_OBJECT

public:
    QtTextEditPlain(const QString &text, int maxLength, QWidget *parent = nullptr);

    // The text: the given one unchanged where the user typed nothing, else
    // with the given line breaks where they stand and "\n" for new ones.
    QString text() const;
    int maxLength() const { return m_maxLength; }

signals:
    // The number of characters changed (or may have).
    void lengthChanged(int length);

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Follows an edit of the document: the given breaks inside the part
    // that changed are gone, those after it move with the text.
    void followEdit(int position, int removed, int added);
    // The given breaks of a text after an edit of it (the part from
    // position, removed characters replaced by added ones, where known;
    // position -1 where not).
    static QVector<QString> followedBreaks(const QString &before, const QVector<QString> &breaks, const QString &after,
                                           int position, int removed, int added);
    int length() const;
    // Room left for an insertion that replaces the current selection.
    int room() const;

    int m_maxLength;
    QString m_given;    // the text as given, bounded to maxLength
    QString m_shownRaw; // the document's raw text as it showed m_given
    QString m_raw;      // the document's raw text at the last edit
    // For each line break in m_raw, in order: the break as it was given
    // ("\r\n", "\r", "\n", U+2028 or U+2029), or empty for one the user made.
    QVector<QString> m_breaks;
};
