#pragma once

#include "qtdialog.h"

class QLineEdit;
class QTextEdit;

// Editor of the custom crawl text: the episode line, the title line and the
// body. It reads the three texts from the application object when it is
// built and stores them back when it is destroyed, however it was closed:
// there is no Cancel.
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
    QTextEdit *m_bodyEdit;
};
