#include "qtwidgetcontrol.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

static QPushButton *mediaButton(QStyle::StandardPixmap icon, const QString &text, QWidget *parent)
{
    return new QPushButton(QApplication::style()->standardIcon(icon), text, parent);
}

QtWidgetControl::QtWidgetControl(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QtWidgetControl"));
    m_begin = mediaButton(QStyle::SP_MediaSkipBackward, QStringLiteral("Begin"), this);
    m_previous = mediaButton(QStyle::SP_MediaSeekBackward, QStringLiteral("Previous"), this);
    m_forward = mediaButton(QStyle::SP_MediaSeekForward, QStringLiteral("Forward"), this);
    m_end = mediaButton(QStyle::SP_MediaSkipForward, QStringLiteral("End"), this);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_begin);
    layout->addWidget(m_previous);
    layout->addWidget(m_forward);
    layout->addWidget(m_end);
}

void QtWidgetControl::updateButtons(int current, int last)
{
    m_begin->setEnabled(current != 0);
    m_previous->setEnabled(current != 0);
    m_forward->setEnabled(current != last);
    m_end->setEnabled(current != last);
}
