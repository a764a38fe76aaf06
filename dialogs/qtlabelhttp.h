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
};
