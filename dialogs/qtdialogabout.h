#pragma once

#include "qtdialog.h"

#include <QLocale>

// Credits, the day of the build, facts about the machine, a quotation, and
// the way to the toolkit's own About box. Everything is gathered once, while
// the dialog is built.
class QtDialogAbout : public QtDialog
{
    Q_OBJECT

public:
    explicit QtDialogAbout(QWidget *parent = nullptr);
    ~QtDialogAbout() override;

private:
    // The application's default locale when the dialog was built; it writes
    // the build date and the number of logical processors.
    QLocale m_locale;
};
