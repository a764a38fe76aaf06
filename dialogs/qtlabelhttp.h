#pragma once

#include <QLabel>

// A label that shows one hyperlink and opens it in the system's handler
// (the web browser for a web address) when it is clicked or activated with
// the keyboard.
class QtLabelHttp : public QLabel
{
    Q_OBJECT

public:
    explicit QtLabelHttp(QWidget *parent = nullptr);
    QtLabelHttp(const QString &link, const QString &text, QWidget *parent = nullptr);

    // Shows text as a link to target. The text is rich text: markup and
    // character references in it take effect.
    void setLink(const QString &target, const QString &text);

protected:
    // Reached with Tab or Backtab, the label marks its one link at once,
    // and the next Tab or Backtab leaves it. The toolkit's label would take
    // a stop of its own that shows nothing before its link's, and Backtab
    // would find a link that starts the text again and again.
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
};
