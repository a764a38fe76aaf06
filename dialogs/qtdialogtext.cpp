#include "qtdialogtext.h"

#include "qtapplication.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTextEdit>

QtDialogText::QtDialogText(QWidget *parent)
    : QtDialog(parent)
{
    setObjectName(QStringLiteral("QtDialogText"));

    m_episodeEdit = new QLineEdit(qtApp->text1(), this);
    m_episodeEdit->setAlignment(Qt::AlignCenter);
    m_titleEdit = new QLineEdit(qtApp->text2(), this);
    m_titleEdit->setAlignment(Qt::AlignCenter);

    // The body is stored as plain text with "\n" line breaks but loaded as
    // rich text, so the breaks become <br> elements. Markup in the stored
    // body therefore takes effect here, as it does in the crawl.
    QString body = qtApp->text3();
    body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    m_bodyEdit = new QTextEdit(body, this);

    auto *form = new QFormLayout(this);
    form->addRow(m_episodeEdit);
    form->addRow(m_titleEdit);
    form->addRow(m_bodyEdit);
    form->addRow(createCloseButtonBox());

    adjustSize();
    setFixedSize(size());
}

QtDialogText::~QtDialogText()
{
    // Three setters, one textChanged: the crawl renders its text again once,
    // with all three texts in place.
    const bool wasBlocked = qtApp->blockSignals(true);
    qtApp->setText1(m_episodeEdit->text());
    qtApp->setText2(m_titleEdit->text());
    qtApp->blockSignals(wasBlocked);
    // Line and paragraph breaks come back as "\n"; formatting is dropped.
    qtApp->setText3(m_bodyEdit->toPlainText());
}

QSize QtDialogText::minimumSizeHint() const
{
    return QSize(2 * logicalDpiX(), 2 * logicalDpiY());
}

QSize QtDialogText::sizeHint() const
{
    return 2 * minimumSizeHint();
}
