#include "qtdialog.h"

QtDialog::QtDialog(QWidget *parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("QtDialog"));
}

QtDialog::~QtDialog() = default;
