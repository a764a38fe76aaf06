#pragma once

#include <QFrame>

// A sunken horizontal line between groups of rows of a dialog.
class QtFrameSeparator : public QFrame
{
    Q_OBJECT

public:
    explicit QtFrameSeparator(QWidget *parent = nullptr);
};
