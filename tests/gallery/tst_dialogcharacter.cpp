// The gallery dialog and the list dialog: the list's rows, the choices it
// tells and the browser that opened it following them, the ways it closes,
// and the gallery dialog's fixed size and Close button.

#include "testmain.h"

#include "charactertable.h"
#include "qtcharacter.h"
#include "qtcharacterlist.h"
#include "qtdialogcharacter.h"
#include "qtdialogcharacterlist.h"
#include "qtwidgetcontrol.h"
#include "qtwidgetimage.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

// The search goes through the dialog's whole widget tree, so the button box may sit inside a
// layout container. Neither lookup is checked: the dialog must have a button box, and that box a
// standard Close button.
static QPushButton *closeButton(QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close);
}

// The null name matches a button of whatever name. Keeping to direct children passes over push
// buttons nested deeper in the browser, so the counter has to stay its direct child, and the first
// push button among those.
static QPushButton *counter(QtCharacterList &browser)
{
    return browser.findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
}

static QString counterText(QtCharacterList &browser)
{
    return counter(browser)->text();
}

// Opens the list as the user does, with the browser's counter, and runs
// drive on it once it is up (modal, inside the click); then closes it.
static void driveListOpenedByCounter(QtCharacterList &browser, const std::function<void(QtDialogCharacterList *)> &drive)
{
    // click() does not return while the modal list is up, so the timer has to run before it. Its
    // timeouts then arrive through the list's own event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &browser, [&] {
        // Null until the list is up, and also when some other modal widget is active; the next
        // timeout then looks again.
        auto *list = qobject_cast<QtDialogCharacterList *>(QApplication::activeModalWidget());
        if (!list)
            return;
        // Stopped before drive runs: if drive lets events through, another timeout would otherwise
        // start it a second time on the same list.
        poll.stop();
        drive(list);
        // Ends the list's event loop, which lets the click() below return to the test.
        list->close();
    });
    poll.start(10);
    counter(browser)->click();
}

// The list dialog is handed the entries and an index, not the browser. Tests that build it
// directly therefore see just its signal, while those that go through the counter also see the
// browser follow. A failed QCOMPARE returns from the function it stands in, so the lambdas given
// to driveListOpenedByCounter record values and the test compares them after the click.
class TestDialogCharacter : public QObject
{
    Q_OBJECT

    const int m_last = int(characterCount) - 1;

private slots:
    void objectNamesAreClassNames()
    {
        QtDialogCharacter gallery;
        QtCharacterList *browser = gallery.findChild<QtCharacterList *>();
        QtDialogCharacterList list(browser->characters(), browser->current());
        const QList<QObject *> objects{&gallery, browser, browser->findChild<QtWidgetControl *>(),
                                       browser->findChild<QtWidgetImage *>(), &list};
        for (const QObject *object : objects)
            QCOMPARE(object->objectName(), QString::fromLatin1(object->metaObject()->className()));
    }

    void listHasOneRowPerEntry()
    {
        QtCharacterList browser;
        QtDialogCharacterList dialog(browser.characters(), browser.current());
        const QListWidget *view = dialog.findChild<QListWidget *>();
        const QtCharacterList::Characters entries = browser.characters();
        // Has to come before the loop: on a mismatch the test returns here, so entries.at(row)
        // stays within range.
        QCOMPARE(view->count(), entries.size());
        for (int row = 0; row < view->count(); ++row) {
            QCOMPARE(view->item(row)->text(), entries.at(row)->name());
            QVERIFY(!view->item(row)->icon().isNull());
        }
    }

    void listOpensOnCurrentEntry_data()
    {
        QTest::addColumn<int>("entry");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 17;
        QTest::newRow("last") << m_last;
    }

    void listOpensOnCurrentEntry()
    {
        QFETCH(int, entry);
        QtCharacterList browser;
        browser.setCurrent(entry);
        QtDialogCharacterList dialog(browser.characters(), browser.current());
        QCOMPARE(dialog.findChild<QListWidget *>()->currentRow(), entry);
        // Building the list must not move the browser either.
        QCOMPARE(browser.current(), entry);
    }

    void rowChangeMovesBrowserAtOnce()
    {
        QtCharacterList browser;
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));

        // What the browser shows after each change, while the list is open.
        QList<int> shown;
        QStringList counters;
        // Starts as false so that the check below fails if the counter opens no list and the
        // lambda never runs.
        bool stillOpen = false;
        driveListOpenedByCounter(browser, [&](QtDialogCharacterList *list) {
            QListWidget *view = list->findChild<QListWidget *>();
            view->setCurrentRow(12);
            // Read straight after the row change, without returning to the event loop, so a
            // browser updated through a queued call would still show the old entry.
            shown << browser.current();
            counters << counterText(browser);
            view->setFocus();
            // Goes from row 12 to row 13, this time by the keyboard.
            QTest::keyClick(view, Qt::Key_Down);
            shown << browser.current();
            counters << counterText(browser);
            stillOpen = list->isVisible();
        });
        QCOMPARE(shown, (QList<int>{12, 13}));
        // Rows count from 0 and the counter from 1, so row 12 reads as 13.
        QCOMPARE(counters, (QStringList{QStringLiteral("13 / %1").arg(characterCount),
                                        QStringLiteral("14 / %1").arg(characterCount)}));
        QVERIFY(stillOpen);
    }

    // The list tells its choices and leaves the browser it was opened on
    // alone: what a choice does is the opener's.
    void rowChangeIsToldNotDone()
    {
        QtCharacterList browser;
        QtDialogCharacterList dialog(browser.characters(), browser.current());
        QSignalSpy chosen(&dialog, &QtDialogCharacterList::characterChosen);
        QListWidget *view = dialog.findChild<QListWidget *>();
        view->setCurrentRow(12);
        view->setCurrentRow(m_last);
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(0).at(0).toInt(), 12);
        QCOMPARE(chosen.at(1).at(0).toInt(), m_last);
        QCOMPARE(browser.current(), 0);
    }

    void doubleClickClosesOnEntry()
    {
        QtCharacterList browser;
        const int entry = 4;
        // Declared outside the block because the lambda holds a reference to it and may still be
        // called while the dialog is destroyed.
        QList<int> chosen;
        {
            QtDialogCharacterList dialog(browser.characters(), browser.current());
            connect(&dialog, &QtDialogCharacterList::characterChosen, this, [&chosen](int index) { chosen << index; });
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QListWidget *view = dialog.findChild<QListWidget *>();
            view->scrollToItem(view->item(entry));
            // The rectangle is in viewport coordinates and depends on the scroll position, so it
            // is taken after scrolling, and the clicks go to the viewport.
            const QPoint centre = view->visualItemRect(view->item(entry)).center();
            // A double click arrives as a click, then the double-click event.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            QVERIFY(!dialog.isVisible());
            // The first click moves from row 0 to row 4 and tells it; the double click on the same
            // row closes the dialog without telling it again.
            QCOMPARE(chosen, QList<int>{entry});
        }
        // Taking the dialog down tells no other choice: the browser stays
        // where the user put it.
        QCOMPARE(chosen, QList<int>{entry});
    }

    void closeButtonKeepsEntry()
    {
        QtCharacterList browser;
        QList<int> chosen;
        {
            QtDialogCharacterList dialog(browser.characters(), browser.current());
            connect(&dialog, &QtDialogCharacterList::characterChosen, this, [&chosen](int index) { chosen << index; });
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.findChild<QListWidget *>()->setCurrentRow(m_last);
            closeButton(&dialog)->click();
            QVERIFY(!dialog.isVisible());
        }
        // Compared after the dialog is gone: neither Close nor the destruction may take back the
        // choice, repeat it or add another.
        QCOMPARE(chosen, QList<int>{m_last});
    }

    void counterOpensListModally()
    {
        QtCharacterList browser;
        browser.setCurrent(2);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));

        // Checks the list and picks another row.
        int rowOnOpening = -1;
        // Like the -1 above, a value that fails its check if no list ever opens.
        bool wasModal = false;
        driveListOpenedByCounter(browser, [&](QtDialogCharacterList *list) {
            wasModal = list->isModal() && list->parentWidget() == nullptr;
            QListWidget *view = list->findChild<QListWidget *>();
            // Read before the next line changes the row, to catch the one the list opened on.
            rowOnOpening = view->currentRow();
            view->setCurrentRow(20);
        });
        QCOMPARE(rowOnOpening, 2);
        QVERIFY(wasModal);
        QCOMPARE(browser.current(), 20);
        QVERIFY(!browser.findChild<QtDialogCharacterList *>());
    }

    void galleryOpensOnFirstEntry()
    {
        // The second round shows that a new gallery starts at entry 0 again although the one
        // before it was left at entry 30.
        for (int opening = 0; opening < 2; ++opening) {
            QtDialogCharacter dialog;
            QtCharacterList *browser = dialog.findChild<QtCharacterList *>();
            QCOMPARE(browser->current(), 0);
            browser->setCurrent(30);
        }
    }

    void galleryHasFixedSize()
    {
        QtDialogCharacter dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // With minimum and maximum both equal to the shown size, the user has no room to resize
        // the window.
        QCOMPARE(dialog.minimumSize(), dialog.size());
        QCOMPARE(dialog.maximumSize(), dialog.size());
    }

    void galleryCloseButtonCloses()
    {
        QtDialogCharacter dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QPushButton *close = closeButton(&dialog);
        QVERIFY(!close->icon().isNull());
        close->click();
        QVERIFY(!dialog.isVisible());
    }
};

KORVANEL_TEST_MAIN(TestDialogCharacter)
#include "tst_dialogcharacter.moc"
