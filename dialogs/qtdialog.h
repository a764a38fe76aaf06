#pragma once

#include <QDialog>

// Base of every dialog of the program: a title bar with the title only (no
// system menu, close or help button). Each dialog ends its layout with its
// own Close button instead; Escape closes it as well.
class QtDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QtDialog(QWidget *parent = nullptr);
    ~QtDialog() override;
};
