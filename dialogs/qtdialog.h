#pragma once

#include <QDialog>

class QDialogButtonBox;

// Base of every dialog of the program: a title bar with the title only (no
// system menu, close or help button). Each dialog ends its layout with its
// own Close button instead (createCloseButtonBox()); Escape closes it as well.
class QtDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QtDialog(QWidget *parent = nullptr);
    ~QtDialog() override;

protected:
    // A button box, child of this dialog, with the standard Close button
    // showing the style's close icon; the button closes the dialog.
    QDialogButtonBox *createCloseButtonBox();
};
