#pragma once

#include "qtdialog.h"

class QListWidget;
class QtCharacterList;

// The list of all gallery entries, each with its picture as icon and its
// name. Choosing a row moves the browser that opened the dialog to that
// entry at once; a double click also closes the list.
class QtDialogCharacterList : public QtDialog
{
    Q_OBJECT

public:
    // browser must outlive the dialog.
    explicit QtDialogCharacterList(QtCharacterList *browser, QWidget *parent = nullptr);

private:
    QtCharacterList *m_browser;
    QListWidget *m_view;
};
