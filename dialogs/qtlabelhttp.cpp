#include "qtlabelhttp.h"

#include <QFocusEvent>

QtLabelHttp::QtLabelHttp(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("QtLabelHttp"));
    setCursor(Qt::PointingHandCursor);
    setOpenExternalLinks(true);
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
}

QtLabelHttp::QtLabelHttp(const QString &link, const QString &text, QWidget *parent)
    : QtLabelHttp(parent)
{
    setLink(link, text);
}

void QtLabelHttp::setLink(const QString &target, const QString &text)
{
    // One pass: a "%1" inside the target or the text stays as it is.
    setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(target, text));
}

void QtLabelHttp::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        // From no mark, the label's own step marks the first link (or the
        // last, going back): the one.
        setSelection(0, 0);
        QLabel::focusNextPrevChild(event->reason() == Qt::TabFocusReason);
    }
}

bool QtLabelHttp::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}
