#pragma once

#include "qtdialog.h"

// The window of configure mode: a live view of the title sequence and the
// controls of every setting. Each change goes to the application object at
// once, and the live view follows it; the settings are written only when
// the dialog is destroyed, however it was closed (there is no Cancel).
class QtDialogSetting : public QtDialog
{
    Q_OBJECT

public:
    explicit QtDialogSetting(QWidget *parent = nullptr);
    ~QtDialogSetting() override;
};
