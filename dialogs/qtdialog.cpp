#include "qtdialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>

QtDialog::QtDialog(QWidget *parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("QtDialog"));
}

QtDialog::~QtDialog() = default;

QDialogButtonBox *QtDialog::createCloseButtonBox()
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Closing a visible dialog rejects it, which also ends exec().
    connect(close, &QAbstractButton::clicked, this, &QWidget::close);
    return buttons;
}
