// The gallery dialog and the list dialog: the list's rows, its selection
// driving the browser, the ways it closes, and the gallery dialog's fixed
// size and Close button.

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
#include <QTimer>

static QPushButton *closeButton(QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close);
}

static QString counterText(QtCharacterList &browser)
{
    return browser.findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)->text();
}

class TestDialogCharacter : public QObject
{
    Q_OBJECT

    const int m_last = int(characterCount) - 1;

private slots:
    void objectNamesAreClassNames()
    {
        QtDialogCharacter gallery;
        QtCharacterList *browser = gallery.findChild<QtCharacterList *>();
        QtDialogCharacterList list(browser);
        const QList<QObject *> objects{&gallery, browser, browser->findChild<QtWidgetControl *>(),
                                       browser->findChild<QtWidgetImage *>(), &list};
        for (const QObject *object : objects)
            QCOMPARE(object->objectName(), QString::fromLatin1(object->metaObject()->className()));
    }

    void listHasOneRowPerEntry()
    {
        QtCharacterList browser;
        QtDialogCharacterList dialog(&browser);
        const QListWidget *view = dialog.findChild<QListWidget *>();
        const QtCharacterList::Characters entries = browser.characters();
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
        QtDialogCharacterList dialog(&browser);
        QCOMPARE(dialog.findChild<QListWidget *>()->currentRow(), entry);
        QCOMPARE(browser.current(), entry);
    }

    void rowChangeMovesBrowserAtOnce()
    {
        QtCharacterList browser;
        QtDialogCharacterList dialog(&browser);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QListWidget *view = dialog.findChild<QListWidget *>();

        view->setCurrentRow(12);
        QCOMPARE(browser.current(), 12);
        QCOMPARE(counterText(browser), QStringLiteral("13 / %1").arg(characterCount));

        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(browser.current(), 13);
        QCOMPARE(counterText(browser), QStringLiteral("14 / %1").arg(characterCount));
        QVERIFY(dialog.isVisible());
    }

    void doubleClickClosesOnEntry()
    {
        QtCharacterList browser;
        const int entry = 4;
        {
            QtDialogCharacterList dialog(&browser);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QListWidget *view = dialog.findChild<QListWidget *>();
            view->scrollToItem(view->item(entry));
            const QPoint centre = view->visualItemRect(view->item(entry)).center();
            // A double click arrives as a click, then the double-click event.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(browser.current(), entry);
        }
        // Taking the dialog down leaves the browser where the user put it.
        QCOMPARE(browser.current(), entry);
    }

    void closeButtonKeepsEntry()
    {
        QtCharacterList browser;
        {
            QtDialogCharacterList dialog(&browser);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.findChild<QListWidget *>()->setCurrentRow(m_last);
            closeButton(&dialog)->click();
            QVERIFY(!dialog.isVisible());
        }
        QCOMPARE(browser.current(), m_last);
    }

    void counterOpensListModally()
    {
        QtCharacterList browser;
        browser.setCurrent(2);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));

        // Drives the list once it is up: checks it and picks another row.
        int rowOnOpening = -1;
        bool wasModal = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *list = qobject_cast<QtDialogCharacterList *>(QApplication::activeModalWidget());
            if (!list)
                return;
            poll.stop();
            wasModal = list->isModal() && list->parentWidget() == nullptr;
            QListWidget *view = list->findChild<QListWidget *>();
            rowOnOpening = view->currentRow();
            view->setCurrentRow(20);
            list->close();
        });
        poll.start(10);

        browser.findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)->click();
        QCOMPARE(rowOnOpening, 2);
        QVERIFY(wasModal);
        QCOMPARE(browser.current(), 20);
        QVERIFY(!browser.findChild<QtDialogCharacterList *>());
    }

    void galleryOpensOnFirstEntry()
    {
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
