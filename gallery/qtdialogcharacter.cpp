#include "qtdialogcharacter.h"

#include "qtcharacterlist.h"

#include <QDialogButtonBox>
#include <QFormLayout>

QtDialogCharacter::QtDialogCharacter(QWidget *parent)
    : QtDialog(parent)
{
    setObjectName(QStringLiteral("QtDialogCharacter"));

    auto *browser = new QtCharacterList(this);

    QDialogButtonBox *buttons = createCloseButtonBox();

    // The fixed size follows the content: another entry's longer
    // description makes the dialog fit again.
    auto *layout = new QFormLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addRow(browser);
    layout->addRow(buttons);
}
