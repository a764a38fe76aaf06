/*
 * Builds the four navigation buttons and keeps their icons and enabled state current. It stores no
 * position: the owner handles the clicks and reports the new position through updateButtons().
 */
#include "qtwidgetcontrol.h"

#include "paletteicon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

QtWidgetControl::QtWidgetControl(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QtWidgetControl"));
    m_begin = new QPushButton(QStringLiteral("Begin"), this);
    m_previous = new QPushButton(QStringLiteral("Previous"), this);
    m_forward = new QPushButton(QStringLiteral("Forward"), this);
    m_end = new QPushButton(QStringLiteral("End"), this);
    setIcons();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_begin);
    layout->addWidget(m_previous);
    layout->addWidget(m_forward);
    layout->addWidget(m_end);
}

void QtWidgetControl::setIcons()
{
    using paletteicon::Kind;
    m_begin->setIcon(paletteicon::icon(Kind::SkipBackward, palette()));
    m_previous->setIcon(paletteicon::icon(Kind::SeekBackward, palette()));
    m_forward->setIcon(paletteicon::icon(Kind::SeekForward, palette()));
    m_end->setIcon(paletteicon::icon(Kind::SkipForward, palette()));
}

void QtWidgetControl::changeEvent(QEvent *event)
{
    // The icons are made from the palette at one moment and do not follow it, so they are made
    // again when it changes.
    if (event->type() == QEvent::PaletteChange)
        setIcons();
    QWidget::changeEvent(event);
}

void QtWidgetControl::updateButtons(int current, int last)
{
    // At 0 of last = 61 only Forward and End are enabled. A disabled button also ignores click(),
    // which is how the browser's shortcuts stop at the ends.
    m_begin->setEnabled(current != 0);
    m_previous->setEnabled(current != 0);
    m_forward->setEnabled(current != last);
    m_end->setEnabled(current != last);
}
