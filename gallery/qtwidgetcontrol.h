#pragma once

#include <QWidget>

class QPushButton;

// The gallery's navigation bar: the buttons Begin, Previous, Forward and End
// in a row. It has no signals of its own; its owner connects to the buttons.
class QtWidgetControl : public QWidget
{
    Q_OBJECT

public:
    explicit QtWidgetControl(QWidget *parent = nullptr);

    QPushButton *beginButton() const { return m_begin; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *forwardButton() const { return m_forward; }
    QPushButton *endButton() const { return m_end; }
    // Enables the buttons that lead somewhere from position current of
    // 0 ... last: Begin and Previous away from the first entry, Forward and
    // End away from the last. With one entry all four are disabled.
    void updateButtons(int current, int last);

protected:
    void changeEvent(QEvent *event) override;

private:
    // Icons in the palette's colours, readable on light and dark palettes.
    void setIcons();

    QPushButton *m_begin;
    QPushButton *m_previous;
    QPushButton *m_forward;
    QPushButton *m_end;
};
