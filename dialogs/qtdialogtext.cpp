/*
 * Lets the user edit three texts that the application object keeps. The constructor fills the
 * editors from it and the destructor hands their contents back; this class writes nothing back in
 * between. Edits of the body also drive the length counter.
 */
#include "qtdialogtext.h"

#include "qtapplication.h"
#include "qttexteditplain.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

QtDialogText::QtDialogText(QWidget *parent)
    : QtDialog(parent)
{
    setObjectName(QStringLiteral("QtDialogText"));

    m_episodeEdit = new QLineEdit(qtApp->text1(), this);
    m_episodeEdit->setAlignment(Qt::AlignCenter);
    m_episodeEdit->setMaxLength(QtApplication::maxLineLength);
    m_titleEdit = new QLineEdit(qtApp->text2(), this);
    m_titleEdit->setAlignment(Qt::AlignCenter);
    m_titleEdit->setMaxLength(QtApplication::maxLineLength);

    // The body is plain text with "\n" line breaks, shown and stored as it is.
    m_bodyEdit = new QtTextEditPlain(qtApp->text3(), QtApplication::maxBodyLength, this);
    m_bodyLength = new QLabel(this);
    m_bodyLength->setAlignment(Qt::AlignRight);
    const auto showLength = [this](int length) {
        m_bodyLength->setText(QStringLiteral("%1 / %2").arg(length).arg(m_bodyEdit->maxLength()));
    };
    // Called once by hand: the connection below is made after the body was filled, so it reports
    // later edits only.
    showLength(m_bodyEdit->text().size());
    connect(m_bodyEdit, &QtTextEditPlain::lengthChanged, this, showLength);

    auto *form = new QFormLayout(this);
    form->addRow(m_episodeEdit);
    form->addRow(m_titleEdit);
    form->addRow(m_bodyEdit);
    form->addRow(m_bodyLength);
    form->addRow(createCloseButtonBox());

    adjustSize();
    // Fixes the size adjustSize() has just computed, so the layout must be complete before this.
    setFixedSize(size());
}

QtDialogText::~QtDialogText()
{
    // The editors are child widgets and still alive here: QWidget deletes its children after this
    // body has run.
    qtApp->setCustomTexts(m_episodeEdit->text(), m_titleEdit->text(), m_bodyEdit->text());
}

QSize QtDialogText::minimumSizeHint() const
{
    return QSize(2 * logicalDpiX(), 2 * logicalDpiY());
}

QSize QtDialogText::sizeHint() const
{
    return 2 * minimumSizeHint();
}
