#pragma once

#include <QSharedPointer>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QtCharacter;
class QtLabelHttp;
class QtWidgetControl;
class QtWidgetImage;

// The gallery browser. It owns every gallery entry, ordered by name, and
// shows one at a time: the name as a link to the entry's web page, the
// picture, a counter button that opens the list of all entries, the
// navigation bar and the description.
class QtCharacterList : public QWidget
{
    Q_OBJECT

public:
    using Characters = QVector<QSharedPointer<QtCharacter>>;

    explicit QtCharacterList(QWidget *parent = nullptr);
    ~QtCharacterList() override;

    // Shows the entry at index, clamped to 0 ... count - 1.
    void setCurrent(int index);
    int current() const { return m_current; }
    // The entries in display order; the copy shares the records.
    Characters characters() const { return m_characters; }

    // The display order: a stable sort by name comparing UTF-16 code units,
    // so upper case comes before lower case, a prefix before the longer
    // name, and equal names keep their order.
    static void sortByName(Characters &characters);

private:
    QLabel *m_description;
    QPushButton *m_counter;
    QtLabelHttp *m_title;
    QtWidgetImage *m_image;
    QtWidgetControl *m_control;
    int m_current = 0;
    Characters m_characters;
};
