#include "qtdialog.h"

#include "paletteicon.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>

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
    close->setIcon(paletteicon::icon(paletteicon::Kind::Close, palette()));
    m_close = close;
    // Closing a visible dialog rejects it, which also ends exec().
    connect(close, &QAbstractButton::clicked, this, &QWidget::close);
    close->setDefault(true);
    return buttons;
}

QIcon QtDialog::resourceIcon(const QString &path)
{
    QIcon icon(path);
    QString large = path;
    large.insert(large.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    if (QFileInfo::exists(large))
        icon.addFile(large);
    return icon;
}

void QtDialog::changeEvent(QEvent *event)
{
    // A palette changed while the dialog is open (a dark theme chosen).
    if (event->type() == QEvent::PaletteChange && m_close)
        m_close->setIcon(paletteicon::icon(paletteicon::Kind::Close, palette()));
    QDialog::changeEvent(event);
}

void QtDialog::showEvent(QShowEvent *event)
{
    // By default every push button of a dialog becomes the default while it
    // has the focus, and the first one in the focus chain when the dialog
    // has none: Enter on a check box would then open whatever that button
    // opens. All the buttons exist by the time the dialog is shown.
    const QList<QPushButton *> buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        if (!button->isDefault())
            button->setAutoDefault(false);
    QDialog::showEvent(event);
}
