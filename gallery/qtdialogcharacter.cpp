#include "qtdialogcharacter.h"

#include "qtcharacterlist.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QStyle>

QtDialogCharacter::QtDialogCharacter(QWidget *parent)
    : QtDialog(parent)
{
    setObjectName(QStringLiteral("QtDialogCharacter"));

    auto *browser = new QtCharacterList(this);

    auto *buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // The fixed size follows the content: another entry's longer
    // description makes the dialog fit again.
    auto *layout = new QFormLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addRow(browser);
    layout->addRow(buttons);
}
