#pragma once

#include "qtdialog.h"

// The gallery dialog: the gallery browser and a Close button, at the fixed
// size its content asks for. Every opening builds the browser anew, so it
// always starts at the first entry.
class QtDialogCharacter : public QtDialog
{
    Q_OBJECT

public:
    explicit QtDialogCharacter(QWidget *parent = nullptr);
};
