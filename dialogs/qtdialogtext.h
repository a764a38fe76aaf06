#pragma once

#include "qtdialog.h"

class QLabel;
class QLineEdit;
class QtTextEditPlain;

// Editor of the custom crawl text: the episode line, the title line and the
// body. It reads the three texts from the application object when it is
// built and stores them back when it is destroyed, however it was closed:
// there is no Cancel. The texts are plain text and stay exactly as they
// were unless the user edits them; each editor holds at most the length
// the application takes, and a counter under the body shows how much of it
// is used.
class QtDialogText : public QtDialog
{
    Q_OBJECT

public:
    explicit QtDialogText(QWidget *parent = nullptr);
    ~QtDialogText() override;

    // Two logical inches square at least, four preferred, whatever the
    // texts: long texts scroll inside the editors.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    QLineEdit *m_episodeEdit;
    QLineEdit *m_titleEdit;
    QtTextEditPlain *m_bodyEdit;
    QLabel *m_bodyLength; // "489 / 2000"
};
