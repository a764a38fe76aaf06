#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// What a view shows where the computer's OpenGL cannot play the sequence:
// the logo on black, painted by the toolkit without OpenGL, with a line of
// text under it where one is given. It takes no input: keys and the mouse
// reach the view beneath, as they would reach the sequence.
class QtStillPicture : public QWidget
{
    Q_OBJECT

public:
    QtStillPicture(const QString &message, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_logo;
    QString m_message;
};
