#pragma once

#include "qtdialog.h"

#include <QSharedPointer>
#include <QVector>

class QListWidget;
class QtCharacter;

// The list of all gallery entries, each with its picture as icon and its
// name, opened on the entry a browser shows. Choosing a row tells its index
// with characterChosen() at once; a double click also closes the list. The
// dialog never changes the browser: whoever opens it decides what a choice
// does (the browser shows that entry).
class QtDialogCharacterList : public QtDialog
{
    Q_OBJECT

public:
    // The entries in the browser's order, and the index of the one it shows.
    QtDialogCharacterList(const QVector<QSharedPointer<QtCharacter>> &characters, int current,
                          QWidget *parent = nullptr);

signals:
    // The entry of the row the user chose: its index among the browser's
    // entries.
    void characterChosen(int index);

private:
    QListWidget *m_view;
};
