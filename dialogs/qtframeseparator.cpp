/*
 * Draws a sunken horizontal rule by configuring a plain QFrame.
 */
#include "qtframeseparator.h"

QtFrameSeparator::QtFrameSeparator(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("QtFrameSeparator"));
    setFrameShadow(QFrame::Sunken);
    setFrameShape(QFrame::HLine);
}
