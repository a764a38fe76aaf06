#pragma once

#include <QDialog>
#include <QIcon>

class QDialogButtonBox;
class QPushButton;

// Base of every dialog of the program: a title bar with the title only (no
// system menu, close or help button). Each dialog ends its layout with its
// own Close button instead (createCloseButtonBox()); Escape closes it as well.
// Enter does what the dialog's default button does (Close, where the dialog
// has one) and never presses another button: no other push button of a
// dialog is a default, not even while it has the focus.
class QtDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QtDialog(QWidget *parent = nullptr);
    ~QtDialog() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

    // A button box, child of this dialog, with the standard Close button
    // showing a cross in the palette's button text colour; the button
    // closes the dialog and is the dialog's default button.
    QDialogButtonBox *createCloseButtonBox();

    // The icon of a picture of the resources (":/icon/edittext.png") with
    // its twice as large picture ("...@2x.png"), where there is one, as a
    // size of its own: above 96 dpi the style asks for icons of more than
    // 16 pixels (24 at 144 dpi), which the larger picture gives sharp,
    // scaled down; the small one alone would be drawn at 16.
    static QIcon resourceIcon(const QString &path);

private:
    QPushButton *m_close = nullptr; // the Close button, once made
};
