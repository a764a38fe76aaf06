#include "qtcharacterlist.h"

#include "qtcharacter.h"
#include "qtcharacterentries.h"
#include "qtdialogcharacterlist.h"
#include "qtlabelhttp.h"
#include "qtwidgetcontrol.h"
#include "qtwidgetimage.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <utility>

QtCharacterList::QtCharacterList(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QtCharacterList"));

    // The records are children of the browser and held by the sequence at
    // the same time; the destructor settles which of the two deletes them.
    for (QtCharacter *character : createCharacterEntries(this))
        m_characters.append(QSharedPointer<QtCharacter>(character));
    sortByName(m_characters);

    m_title = new QtLabelHttp(this);
    m_title->setAlignment(Qt::AlignCenter);

    m_image = new QtWidgetImage(this);

    m_counter = new QPushButton(this);
    m_counter->setCursor(Qt::PointingHandCursor);
    connect(m_counter, &QPushButton::clicked, this, [this] {
        // A top-level window of its own; each entry chosen there is shown
        // here at once, while it is open.
        QtDialogCharacterList dialog(m_characters, m_current, nullptr);
        connect(&dialog, &QtDialogCharacterList::characterChosen, this, &QtCharacterList::setCurrent);
        dialog.exec();
    });

    m_control = new QtWidgetControl(this);
    connect(m_control->beginButton(), &QPushButton::clicked, this, [this] { setCurrent(0); });
    connect(m_control->previousButton(), &QPushButton::clicked, this, [this] { setCurrent(m_current - 1); });
    connect(m_control->forwardButton(), &QPushButton::clicked, this, [this] { setCurrent(m_current + 1); });
    connect(m_control->endButton(), &QPushButton::clicked, this, [this] { setCurrent(m_characters.size() - 1); });
    // The keys a user tries first, wherever the focus is in the window: each
    // presses its button, so a key does nothing where the button is off.
    const std::pair<Qt::Key, QPushButton *> keys[] = {{Qt::Key_Home, m_control->beginButton()},
                                                      {Qt::Key_Left, m_control->previousButton()},
                                                      {Qt::Key_Right, m_control->forwardButton()},
                                                      {Qt::Key_End, m_control->endButton()}};
    for (const auto &[key, button] : keys)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, button, &QPushButton::click);

    m_description = new QLabel(this);
    m_description->setAlignment(Qt::AlignJustify);
    m_description->setWordWrap(true);

    auto *layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(m_title);
    layout->addRow(m_image);
    layout->addRow(m_counter);
    layout->addRow(m_control);
    layout->addRow(m_description);

    setCurrent(0);
}

QtCharacterList::~QtCharacterList()
{
    // Release the records before QObject deletes the children. A record
    // still held elsewhere (through a copy of characters()) leaves the object
    // tree first, so that its last handle alone deletes it.
    for (const QSharedPointer<QtCharacter> &character : qAsConst(m_characters))
        character->setParent(nullptr);
    m_characters.clear();
}

void QtCharacterList::setCurrent(int index)
{
    const int count = m_characters.size();
    m_current = index < 0 ? 0 : std::min(index, count - 1);

    const QtCharacter &character = *m_characters.at(m_current);
    m_title->setLink(character.url(), character.name());
    m_image->setImage(character.image());
    m_description->setText(character.description());
    m_counter->setText(QStringLiteral("%1 / %2").arg(m_current + 1).arg(count));
    m_control->updateButtons(m_current, count - 1);
}

void QtCharacterList::sortByName(Characters &characters)
{
    // QString's operator< compares UTF-16 code units, with no locale.
    std::stable_sort(characters.begin(), characters.end(),
                     [](const QSharedPointer<QtCharacter> &a, const QSharedPointer<QtCharacter> &b) {
                         return a->name() < b->name();
                     });
}
