#include "qtdialogcharacterlist.h"

#include "qtcharacter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

QtDialogCharacterList::QtDialogCharacterList(const QVector<QSharedPointer<QtCharacter>> &characters, int current,
                                             QWidget *parent)
    : QtDialog(parent)
{
    setObjectName(QStringLiteral("QtDialogCharacterList"));

    // Row i is entry i. The icons are made from the full
    // pictures; the view scales them down when it paints. A null picture
    // gives a row without an icon.
    m_view = new QListWidget(this);
    for (const QSharedPointer<QtCharacter> &character : characters)
        m_view->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(*character->image())), character->name()));

    // Selected before the view is connected, so that opening the list
    // tells no choice.
    m_view->setCurrentRow(current);
    connect(m_view, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        emit characterChosen(m_view->row(item));
    });
    connect(m_view, &QListWidget::itemDoubleClicked, this, &QWidget::close);

    auto *buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    // Enter closes the list on the entry chosen, as the Close button does.
    close->setDefault(true);
    close->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QFormLayout(this);
    layout->addRow(m_view);
    layout->addRow(buttons);
}
