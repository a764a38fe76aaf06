#pragma once

#include <QTextEdit>

// A text editor for plain text of bounded length. What it shows is exactly
// the text it was given: nothing is read as markup, pasted or dropped
// formatting is dropped, and text() gives back every character as it stands
// (runs of blanks, non-breaking spaces, line feeds). Typing, pasting or
// dropping stops at maxLength characters (UTF-16 units); a paste is cut
// before it reaches the document, so a huge clipboard costs nothing.
class QtTextEditPlain : public QTextEdit
{
    Q_OBJECT

public:
    QtTextEditPlain(const QString &text, int maxLength, QWidget *parent = nullptr);

    // The text, with "\n" between lines.
    QString text() const;
    int maxLength() const { return m_maxLength; }

signals:
    // The number of characters changed (or may have).
    void lengthChanged(int length);

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    int length() const;
    // Room left for an insertion that replaces the current selection.
    int room() const;

    int m_maxLength;
};
