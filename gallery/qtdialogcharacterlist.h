#pragma once

#include "qtdialog.h"

class QListWidget;
class QtCharacterList;

// The list of all gallery entries, each with its picture as icon and its
// name, opened on a browser's current entry. Choosing a row tells its index
// with characterChosen() at once; a double click also closes the list. The
// dialog never changes the browser: whoever opens it decides what a choice
// does (the browser shows that entry).
class QtDialogCharacterList : public QtDialog
{
    Q_OBJECT

public:
    // Reads the browser's entries and current entry, once, while it is made.
    explicit QtDialogCharacterList(const QtCharacterList *browser, QWidget *parent = nullptr);

signals:
    // The entry of the row the user chose: its index among the browser's
    // entries.
    void characterChosen(int index);

private:
    QListWidget *m_view;
};
