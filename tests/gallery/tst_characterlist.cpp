// The gallery browser: the name order, navigation with its buttons and
// counter, the ownership of the records, and the picture panel's geometry
// and painting.

#include "testmain.h"

#include "charactertable.h"
#include "qtcharacter.h"
#include "qtcharacterlist.h"
#include "qtlabelhttp.h"
#include "qtwidgetcontrol.h"
#include "qtwidgetimage.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// One of the navigation bar's buttons.
using ControlButton = QPushButton *(QtWidgetControl::*)() const;
// Declares the member pointer to Qt's meta-type system; addColumn and QFETCH in controlButtons
// need that to carry a button getter through a data table.
Q_DECLARE_METATYPE(ControlButton)

// The browser's child widgets, found the way a user sees them.
struct BrowserParts
{
    // The parts are searched by type, so the tests depend on the browser's widget classes and not
    // on object names. A part that is not found stays null, and the constructor does not check for
    // it.
    explicit BrowserParts(QtCharacterList &browser)
        : title(browser.findChild<QtLabelHttp *>())
        , image(browser.findChild<QtWidgetImage *>())
        , counter(browser.findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
        , control(browser.findChild<QtWidgetControl *>())
    {
        // The title can turn up among the QLabels as well, so it is sorted out by its class and
        // the plain label left over is the description. With several plain labels the last one
        // found would win.
        for (QLabel *label : browser.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
            if (!qobject_cast<QtLabelHttp *>(label))
                description = label;
    }

    QtLabelHttp *title;
    QtWidgetImage *image;
    QPushButton *counter;
    QtWidgetControl *control;
    QLabel *description = nullptr;
};

// Records named as given, each with its creation index as its URL.
static QtCharacterList::Characters fixture(const QStringList &names)
{
    QtCharacterList::Characters records;
    for (const QString &name : names) {
        // No parent is given, so the shared pointers alone own these records.
        auto record = QSharedPointer<QtCharacter>::create();
        record->setName(name);
        // Taken before the record is appended, so the first gets "0", the second "1".
        // sortKeepsCreationOrderOfEqualNames reads the number back to see which record was made
        // earlier.
        record->setUrl(QString::number(records.size()));
        records.append(record);
    }
    return records;
}

static QStringList namesOf(const QtCharacterList::Characters &records)
{
    QStringList names;
    for (const QSharedPointer<QtCharacter> &record : records)
        names.append(record->name());
    return names;
}

// Each test builds its own browser or widget, so no test depends on the order they run in. m_last
// is the last valid index; the count is cast to int before the subtraction, to match the signed
// indexes of the browser.
class TestCharacterList : public QObject
{
    Q_OBJECT

    const int m_last = int(characterCount) - 1;

    // The browser shows entry index with the given button states.
    void verifyShows(QtCharacterList &browser, int index, bool backEnabled, bool forwardEnabled)
    {
        // A QCOMPARE that fails in here marks the test as failed but returns from this helper
        // only; the calling test goes on with its next line.
        const BrowserParts parts(browser);
        const QSharedPointer<QtCharacter> entry = browser.characters().at(index);
        QCOMPARE(browser.current(), index);

        // The expected title comes from a second label given the same link, so the test does not
        // repeat how QtLabelHttp formats its text.
        QtLabelHttp link;
        link.setLink(entry->url(), entry->name());
        QCOMPARE(parts.title->text(), link.text());
        QCOMPARE(parts.description->text(), entry->description());
        // The index counts from 0 and the counter from 1: index 4 reads "5 / " and the count.
        QCOMPARE(parts.counter->text(), QStringLiteral("%1 / %2").arg(index + 1).arg(characterCount));

        // The four buttons have two states between them: Begin and Previous are on when there is
        // something before the entry, Forward and End when there is something after it.
        QCOMPARE(parts.control->beginButton()->isEnabled(), backEnabled);
        QCOMPARE(parts.control->previousButton()->isEnabled(), backEnabled);
        QCOMPARE(parts.control->forwardButton()->isEnabled(), forwardEnabled);
        QCOMPARE(parts.control->endButton()->isEnabled(), forwardEnabled);
    }

private slots:
    void sortOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        // The first letters are equal, so the second decide: B is 0x42 and a is 0x61. A comparison
        // that ignores case would put "Aa" first.
        QTest::newRow("upper case before lower case")
            << QStringList{"Aa", "AB"} << QStringList{"AB", "Aa"};
        QTest::newRow("every capital before every small letter")
            << QStringList{"b", "B", "a", "A"} << QStringList{"A", "B", "a", "b"};
        QTest::newRow("prefix before the longer name")
            << QStringList{"Cores", "Core"} << QStringList{"Core", "Cores"};
        // The accented e is U+00E9 and z is U+007A, so plain code order puts it last; a locale's
        // collation would usually place it next to e.
        QTest::newRow("accented letter after z, no locale")
            << QStringList{QString::fromUtf8("\xC3\xA9t\xC3\xA9"), "zebra", "eta"}
            << QStringList{"eta", "zebra", QString::fromUtf8("\xC3\xA9t\xC3\xA9")};
        // U+1F600 is the surrogate pair D83D DE00: by code units it sorts
        // before U+FF21, by code points it would sort after.
        QTest::newRow("UTF-16 code units, not code points")
            << QStringList{QString(QChar(0xFF21)), QString::fromUtf8("\xF0\x9F\x98\x80")}
            << QStringList{QString::fromUtf8("\xF0\x9F\x98\x80"), QString(QChar(0xFF21))};
    }

    void sortOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        QtCharacterList::Characters records = fixture(names);
        // Sorts the list in place, so the records themselves move and the names are read off
        // afterwards.
        QtCharacterList::sortByName(records);
        QCOMPARE(namesOf(records), sorted);
    }

    void sortKeepsCreationOrderOfEqualNames()
    {
        // Enough records that an unstable sort would mix equal names.
        QStringList names;
        // Twenty records of each name, interleaved: "Same" gets the URLs 0, 3, 6 and so on,
        // "Other" 1, 4, 7 and "Alike" 2, 5, 8.
        for (int i = 0; i < 60; ++i)
            names.append(QStringList{"Same", "Other", "Alike"}.at(i % 3));
        QtCharacterList::Characters records = fixture(names);
        QtCharacterList::sortByName(records);

        // Comparing neighbours is enough to prove the whole order. The expected result is "Alike"
        // with 2, 5 up to 59, then "Other" with 1 to 58, then "Same" with 0 to 57. The URLs are
        // compared as numbers because as text "11" would come before "8".
        for (int i = 1; i < records.size(); ++i) {
            if (records.at(i - 1)->name() == records.at(i)->name())
                QVERIFY(records.at(i - 1)->url().toInt() < records.at(i)->url().toInt());
            else
                QVERIFY(records.at(i - 1)->name() < records.at(i)->name());
        }
    }

    void browserHoldsEveryEntryInNameOrder()
    {
        QtCharacterList browser;
        const QtCharacterList::Characters entries = browser.characters();
        QCOMPARE(std::size_t(entries.size()), characterCount);
        // Sorting a copy leaves the browser's order as it was for the comparison. The sort keeps
        // equal names in place, so a list already in order comes back with the same pointers in
        // the same places.
        QtCharacterList::Characters sorted = entries;
        QtCharacterList::sortByName(sorted);
        QCOMPARE(entries, sorted);
        for (const QSharedPointer<QtCharacter> &entry : entries)
            QCOMPARE(entry->parent(), &browser);
    }

    void stateAfterConstruction()
    {
        QtCharacterList browser;
        QCOMPARE(browser.objectName(), QStringLiteral("QtCharacterList"));
        verifyShows(browser, 0, false, true);
        QCOMPARE(BrowserParts(browser).counter->text(), QStringLiteral("1 / %1").arg(characterCount));
    }

    void forwardToTheEnd()
    {
        QtCharacterList browser;
        QPushButton *forward = BrowserParts(browser).control->forwardButton();
        int clicks = 0;
        // The loop ends when the button is switched off at the last entry. A click that does not
        // move on by exactly one fails the comparison and leaves the test, so the loop cannot run
        // forever.
        while (forward->isEnabled()) {
            forward->click();
            ++clicks;
            QCOMPARE(browser.current(), clicks);
        }
        // Reaching the last entry from the first takes one click fewer than there are entries,
        // which is the last index.
        QCOMPARE(clicks, m_last);
        verifyShows(browser, m_last, true, false);
    }

    void previousStepsBack()
    {
        QtCharacterList browser;
        browser.setCurrent(5);
        BrowserParts(browser).control->previousButton()->click();
        verifyShows(browser, 4, true, true);
    }

    void endThenBegin()
    {
        QtCharacterList browser;
        const BrowserParts parts(browser);
        parts.control->endButton()->click();
        verifyShows(browser, m_last, true, false);
        parts.control->beginButton()->click();
        verifyShows(browser, 0, false, true);
    }

    void setCurrentClamps_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("shown");
        QTest::newRow("-5") << -5 << 0;
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("middle") << 7 << 7;
        // The count itself is the first index past the end, the nearest one that has to be pulled
        // back.
        QTest::newRow("count") << int(characterCount) << m_last;
        QTest::newRow("1000") << 1000 << m_last;
    }

    void setCurrentClamps()
    {
        QFETCH(int, index);
        QFETCH(int, shown);
        QtCharacterList browser;
        // Moves away from the first entry beforehand; otherwise the rows that expect 0 would also
        // pass if setCurrent ignored a negative index.
        browser.setCurrent(3);
        browser.setCurrent(index);
        // The button states follow from the entry shown: -5 shows 0, so back is off and forward
        // on, while 7 has both on.
        verifyShows(browser, shown, shown != 0, shown != m_last);
    }

    void pictureFollowsTheEntry()
    {
        QtCharacterList browser;
        // The window is on screen before anything is measured, so the layout has given the picture
        // panel the size that the reference takes over below.
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        const int index = 9;
        browser.setCurrent(index);

        QtWidgetImage *shown = BrowserParts(browser).image;
        // A separate panel of the same size with the same picture has to paint the same pixels, so
        // the scaling and the frame need not be worked out here.
        QtWidgetImage reference;
        reference.resize(shown->size());
        reference.setImage(browser.characters().at(index)->image());
        // A child widget grabs with alpha, a top-level one without.
        QCOMPARE(shown->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 reference.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    void recordsDieWithTheBrowser()
    {
        auto *browser = new QtCharacterList;
        // Takes the bare pointer out of the shared one, so the test holds no reference that would
        // keep the record alive. The QPointer turns null when the record is destroyed.
        const QPointer<QtCharacter> first = browser->characters().constFirst().data();
        QVERIFY(first);
        delete browser;
        QVERIFY(!first);
    }

    void heldRecordsOutliveTheBrowser()
    {
        auto *browser = new QtCharacterList;
        // This copy of the list shares ownership of every record. A QObject deletes the children
        // it still has when it is destroyed, so held records must have lost their parent by then;
        // the null parent below shows that.
        QtCharacterList::Characters held = browser->characters();
        const QString name = held.constFirst()->name();
        delete browser;
        QCOMPARE(held.constFirst()->name(), name);
        QCOMPARE(held.constFirst()->parent(), nullptr);
        QVERIFY(!held.constFirst()->image()->isNull());
        // Drops the last references here: with no parent left, the shared pointers alone decide
        // when the records are deleted.
        held.clear();
    }

    void controlButtons_data()
    {
        QTest::addColumn<ControlButton>("which");
        QTest::addColumn<QString>("text");
        QTest::newRow("begin") << &QtWidgetControl::beginButton << "Begin";
        QTest::newRow("previous") << &QtWidgetControl::previousButton << "Previous";
        QTest::newRow("forward") << &QtWidgetControl::forwardButton << "Forward";
        QTest::newRow("end") << &QtWidgetControl::endButton << "End";
    }

    void controlButtons()
    {
        QFETCH(ControlButton, which);
        QFETCH(QString, text);
        QtWidgetControl control;
        QCOMPARE(control.objectName(), QStringLiteral("QtWidgetControl"));
        // The brackets around control.*which are required, as a function call binds more tightly
        // than the member pointer operator.
        QCOMPARE((control.*which)()->text(), text);
        QCOMPARE((control.*which)()->parent(), &control);
        QVERIFY(!(control.*which)()->icon().isNull());
    }

    // The icons are drawn in the palette's button text colour: black ones
    // would vanish on a dark palette.
    void iconsFollowThePalette_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("button");
        QTest::newRow("light") << QColor(Qt::black) << QColor(0xef, 0xef, 0xef);
        QTest::newRow("dark") << QColor(0xee, 0xee, 0xee) << QColor(0x35, 0x35, 0x35);
    }

    void iconsFollowThePalette()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, button);
        QtWidgetControl control;
        QPalette palette = control.palette();
        palette.setColor(QPalette::ButtonText, text);
        palette.setColor(QPalette::Button, button);
        control.setPalette(palette); // after the icons were made: they follow
        for (ControlButton which : {&QtWidgetControl::beginButton, &QtWidgetControl::previousButton,
                                    &QtWidgetControl::forwardButton, &QtWidgetControl::endButton}) {
            const QImage picture = (control.*which)()->icon().pixmap(16, 16).toImage();
            int inked = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor pixel = picture.pixelColor(x, y);
                    // Edge pixels that are partly transparent can have their colour rounded when
                    // stored premultiplied by alpha, so only fully opaque ones are held to the
                    // exact text colour.
                    if (pixel.alpha() < 255)
                        continue;
                    QCOMPARE(pixel.rgb(), text.rgb());
                    ++inked;
                }
            // Without a minimum an empty icon would pass, as no pixel would ever have been
            // compared. The picture was asked for at 16 by 16, or 256 pixels.
            QVERIFY(inked > 20);
        }
    }

    // Left and Right step, Home and End go to the ends, as the buttons do,
    // wherever the focus is in the window; a key whose button is off does
    // nothing.
    void keys_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Right") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("Left") << 5 << int(Qt::Key_Left) << 4;
        // On this row and the next the matching button is off, so the key must leave the entry
        // where it is and not wrap round to the other end.
        QTest::newRow("Left on the first") << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("Right on the last") << m_last << int(Qt::Key_Right) << m_last;
        QTest::newRow("Home") << 7 << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << 3 << int(Qt::Key_End) << m_last;
    }

    void keys()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        // The window owns the browser and the other button, so both go with it at the end of the
        // test. Neither is deleted by hand.
        QWidget window;
        auto *browser = new QtCharacterList(&window);
        auto *other = new QPushButton(QStringLiteral("Close"), &window); // where the focus is
        (new QVBoxLayout(&window))->addWidget(browser);
        window.layout()->addWidget(other);
        browser->setCurrent(from);
        window.show();
        window.activateWindow();
        // Keyboard focus takes effect only in an active window, so the focus is set and the key
        // sent after this.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        // The key goes to the neighbouring button, not to the browser, so the entry changes only
        // if the browser's keys work throughout the window.
        QTest::keyClick(other, Qt::Key(key));
        QTEST(browser->current(), "to");
    }

    void updateButtons_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("backEnabled");
        QTest::addColumn<bool>("forwardEnabled");
        // The second number is the last index, not the count: 62 entries give 61.
        QTest::newRow("first of 62") << 0 << 61 << false << true;
        QTest::newRow("middle") << 30 << 61 << true << true;
        QTest::newRow("last of 62") << 61 << 61 << true << false;
        // A single entry is both the first and the last, so all four buttons are off.
        QTest::newRow("single entry") << 0 << 0 << false << false;
    }

    void updateButtons()
    {
        QFETCH(int, current);
        QFETCH(int, last);
        QFETCH(bool, backEnabled);
        QFETCH(bool, forwardEnabled);
        QtWidgetControl control;
        control.updateButtons(current, last);
        QCOMPARE(control.beginButton()->isEnabled(), backEnabled);
        QCOMPARE(control.previousButton()->isEnabled(), backEnabled);
        QCOMPARE(control.forwardButton()->isEnabled(), forwardEnabled);
        QCOMPARE(control.endButton()->isEnabled(), forwardEnabled);
    }

    void inset_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("inset");
        // All the rows fit the resolution divided by 30, rounded with halves going up, plus 1. 72
        // gives 2.4, so 2 + 1 = 3; 75 gives 2.5, so 3 + 1 = 4; 192 gives 6.4, so 6 + 1 = 7.
        QTest::newRow("72") << 72 << 3;
        QTest::newRow("75 (2.5 rounds up)") << 75 << 4;
        QTest::newRow("96") << 96 << 4;
        QTest::newRow("105 (3.5 rounds up)") << 105 << 5;
        QTest::newRow("120") << 120 << 5;
        QTest::newRow("144") << 144 << 6;
        QTest::newRow("192") << 192 << 7;
    }

    void inset()
    {
        QFETCH(int, dpi);
        QFETCH(int, inset);
        QCOMPARE(QtWidgetImage::inset(dpi), inset);
    }

    void pictureRect_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QSize>("scaled");
        QTest::addColumn<int>("dpiX");
        QTest::addColumn<int>("dpiY");
        // The scaled picture is centred in the widget and then cut by the inset on each side. For
        // the first row the inset is 4: 9 spare columns put 4 on the left, so x is 4 + 4 = 8, the
        // width 341 - 8 = 333 and the height 192 - 8 = 184.
        QTest::addColumn<QRect>("target");
        // One spare pixel of the odd width goes to the right.
        QTest::newRow("96 dpi, 350x192, 341x192")
            << QSize(350, 192) << QSize(341, 192) << 96 << 96 << QRect(8, 4, 333, 184);
        QTest::newRow("120 dpi") << QSize(350, 192) << QSize(341, 192) << 120 << 120 << QRect(9, 5, 331, 182);
        QTest::newRow("144 dpi") << QSize(350, 192) << QSize(341, 192) << 144 << 144 << QRect(10, 6, 329, 180);
        QTest::newRow("192 dpi") << QSize(350, 192) << QSize(341, 192) << 192 << 192 << QRect(11, 7, 327, 178);
        // Each direction uses its own resolution: 96 dpi takes 4 off the left and right, 144 dpi
        // takes 6 off the top and bottom, leaving 333 by 180.
        QTest::newRow("96 by 144 dpi") << QSize(350, 192) << QSize(341, 192) << 96 << 144 << QRect(8, 6, 333, 180);
        // Here the spare room is above and below: (400 - 108) / 2 = 146, plus the inset of 4,
        // gives y = 150.
        QTest::newRow("picture as wide as a tall widget")
            << QSize(192, 400) << QSize(192, 108) << 96 << 96 << QRect(4, 150, 184, 100);
        QTest::newRow("picture filling the widget")
            << QSize(200, 100) << QSize(200, 100) << 96 << 96 << QRect(4, 4, 192, 92);
    }

    void pictureRect()
    {
        QFETCH(QSize, widget);
        QFETCH(QSize, scaled);
        QFETCH(int, dpiX);
        QFETCH(int, dpiY);
        QFETCH(QRect, target);
        QCOMPARE(QtWidgetImage::pictureRect(widget, scaled, dpiX, dpiY), target);
    }

    void sizeHints()
    {
        QtWidgetImage image;
        // The sizes expected below are pixels at 96 dpi, so on another screen the test is skipped
        // and does not fail.
        if (image.logicalDpiX() != 96 || image.logicalDpiY() != 96)
            QSKIP("the screen is not at 96 dpi");
        QCOMPARE(image.sizeHint(), QSize(192, 192));
        QCOMPARE(image.minimumSizeHint(), QSize(96, 96));
    }

    void paintsPictureIntoTarget()
    {
        QImage red(960, 540, QImage::Format_RGB32);
        red.fill(Qt::red);
        QtWidgetImage widget;
        QCOMPARE(widget.objectName(), QStringLiteral("QtWidgetImage"));
        // The height is the limit at this size: the full 350 columns would need about 197 rows,
        // while 192 rows give 192 * 960 / 540 = 341.33 columns, so 341.
        widget.resize(350, 192);
        widget.setImage(&red);
        const QImage frame = widget.grab().toImage();

        // 960x540 fits 350x192 as 341x192.
        const QRect target = QtWidgetImage::pictureRect(widget.size(), QSize(341, 192), widget.logicalDpiX(),
                                                        widget.logicalDpiY());
        const QRgb inside = qRgb(255, 0, 0);
        // QRect's right and bottom are the last pixels inside, so all four corners must already be
        // red.
        for (const QPoint &corner : {target.topLeft(), target.topRight(), target.bottomLeft(), target.bottomRight()})
            QCOMPARE(frame.pixel(corner), inside);
        // One pixel further out the red must have stopped. At 96 dpi the target runs from (8, 4)
        // to (340, 187), so the pixels tested are (7, 4), (8, 3), (341, 187) and (340, 188).
        for (const QPoint &outside : {target.topLeft() - QPoint(1, 0), target.topLeft() - QPoint(0, 1),
                                      target.bottomRight() + QPoint(1, 0), target.bottomRight() + QPoint(0, 1)})
            QVERIFY(frame.pixel(outside) != inside);
    }

    // Scaled smoothly: hard black and white stripes reduced by a factor that
    // is no whole number come out with greys in between.
    void paintsPictureSmoothly()
    {
        QImage stripes(960, 540, QImage::Format_RGB32);
        // The stripes are two pixels wide: columns 0 and 1 are black, 2 and 3 white. At 96 dpi 960
        // columns shrink to 333, about 2.9 to one, so averaging must mix the two colours, while
        // picking single pixels would give pure black or white only.
        for (int x = 0; x < stripes.width(); ++x)
            for (int y = 0; y < stripes.height(); ++y)
                stripes.setPixel(x, y, (x / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        QtWidgetImage widget;
        widget.resize(350, 192);
        widget.setImage(&stripes);
        const QImage frame = widget.grab().toImage();
        const QRect target = QtWidgetImage::pictureRect(widget.size(), QSize(341, 192), widget.logicalDpiX(),
                                                        widget.logicalDpiY());
        int greys = 0;
        for (int x = target.left(); x <= target.right(); ++x) {
            const int grey = qGray(frame.pixel(x, target.center().y()));
            // The condition adds 1 or 0. Values near black or white are left out, so that slight
            // deviations from the two stripe colours do not count as greys.
            greys += grey > 40 && grey < 215;
        }
        // More than half of the row must be grey, at 96 dpi at least 167 of 333 pixels. The count
        // is printed on failure.
        QVERIFY2(greys > target.width() / 2, qPrintable(QString::number(greys)));
    }

    void withoutPicturePaintsOnlyTheFrame_data()
    {
        QTest::addColumn<bool>("nullPictureSet");
        QTest::newRow("null picture") << true;
        QTest::newRow("no picture set") << false;
    }

    void withoutPicturePaintsOnlyTheFrame()
    {
        QFETCH(bool, nullPictureSet);
        QtWidgetImage widget;
        widget.resize(350, 192);
        const QImage none;
        // A null image that was set and no call to setImage at all must look the same.
        if (nullPictureSet)
            widget.setImage(&none);

        // A bare sunken panel of the same size is the reference. The whole grabs are compared, so
        // anything painted inside the frame would show up as well.
        QFrame panel;
        panel.setFrameShape(QFrame::Panel);
        panel.setFrameShadow(QFrame::Sunken);
        panel.resize(widget.size());
        QCOMPARE(widget.grab().toImage(), panel.grab().toImage());
    }
};

KORVANEL_TEST_MAIN(TestCharacterList)
#include "tst_characterlist.moc"
