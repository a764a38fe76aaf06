// The dialog base and its two small widgets: the window decoration and the
// Close convention of every dialog, the link label, the separator.

#include "qtcharacterlist.h"
#include "qtdialog.h"
#include "qtdialogabout.h"
#include "qtdialogcharacter.h"
#include "qtdialogcharacterlist.h"
#include "qtdialogsetting.h"
#include "qtdialogtext.h"
#include "qtframeseparator.h"
#include "qtlabelhttp.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using DialogFactory = std::function<QDialog *()>;
// Lets a QtTest data table carry the factory. The rows are all built before the first one runs, so
// a row holds a way to make a dialog rather than a dialog; each run then makes and owns a fresh
// one.
Q_DECLARE_METATYPE(DialogFactory)

// Stands in for the web browser: records the links the system would open.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    // Kept in order and with repeats, so that a link opened twice by one click or key press shows
    // as two entries and fails the comparison.
    QList<QUrl> opened;

public slots:
    // Has to stay a slot with this name: QDesktopServices finds it through the meta-object by the
    // string "open".
    void open(const QUrl &url) { opened.append(url); }
};

// QtTest runs each private slot as a test. A slot ending in _data is not a test itself: it runs
// first and fills the table, and the test of the same name then runs once per row. Helpers
// therefore belong under plain private, where QtTest does not call them.
class TestDialog : public QObject
{
    Q_OBJECT

private slots:
    void titleBarShowsTitleOnly_data();
    void titleBarShowsTitleOnly();
    void closeButtonClosesDialog_data();
    void closeButtonClosesDialog();
    void escapeRejectsDialog_data();
    void escapeRejectsDialog();
    void enterClosesAndOpensNothing_data();
    void enterClosesAndOpensNothing();

    void labelIsRichTextLink();
    void labelShowsText_data();
    void labelShowsText();
    void secondSetLinkReplacesEverything();
    void placeholdersAreNotSubstitutedAgain();
    void labelOpensLink_data();
    void labelOpensLink();

    void separatorIsSunkenLine();

    void buttonIconsSharpAtEverySize_data();
    void buttonIconsSharpAtEverySize();

private:
    static void addDialogRows();
    static QPushButton *closeButton(QDialog *dialog);
};

// The table shared by the title bar and Escape tests, which hold for the bare base class too. The
// Escape test fetches only "create"; the column "objectName" is there for the title bar test. The
// Close button test has a table of its own without the base row.
void TestDialog::addDialogRows()
{
    QTest::addColumn<DialogFactory>("create");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("base") << DialogFactory([] { return new QtDialog; }) << "QtDialog";
    QTest::newRow("custom text") << DialogFactory([] { return new QtDialogText; }) << "QtDialogText";
    QTest::newRow("about") << DialogFactory([] { return new QtDialogAbout; }) << "QtDialogAbout";
}

// Finds the button by its place, not by its text: the Close button of a button box that spans both
// columns in the last row of the form. Gives null as soon as one of these does not hold, so a
// dialog that moves its buttons elsewhere fails the caller's QVERIFY instead of crashing the test.
QPushButton *TestDialog::closeButton(QDialog *dialog)
{
    // Null for a dialog without a layout as well as for one with another kind of layout.
    auto *form = qobject_cast<QFormLayout *>(dialog->layout());
    if (!form || form->rowCount() == 0)
        return nullptr;
    // Rows count from 0: with 5 rows this asks for row 4. A last row made of a label and a field
    // has no spanning item and gives null.
    QLayoutItem *last = form->itemAt(form->rowCount() - 1, QFormLayout::SpanningRole);
    auto *buttons = last ? qobject_cast<QDialogButtonBox *>(last->widget()) : nullptr;
    return buttons ? buttons->button(QDialogButtonBox::Close) : nullptr;
}

void TestDialog::titleBarShowsTitleOnly_data()
{
    addDialogRows();
}

void TestDialog::titleBarShowsTitleOnly()
{
    QFETCH(DialogFactory, create);
    QFETCH(QString, objectName);
    const std::unique_ptr<QDialog> dialog(create());
    QCOMPARE(dialog->objectName(), objectName);

    // Run twice, before and after the window is shown. A failed check returns from the lambda
    // only: the test is marked as failed, but the lines after the call still run.
    const auto checkFlags = [&dialog] {
        const Qt::WindowFlags flags = dialog->windowFlags();
        QCOMPARE(dialog->windowType(), Qt::Dialog);
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    };
    checkFlags();
    // Showing the window must not bring the buttons back.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    checkFlags();
}

void TestDialog::closeButtonClosesDialog_data()
{
    QTest::addColumn<DialogFactory>("create");
    QTest::newRow("custom text") << DialogFactory([] { return new QtDialogText; });
    QTest::newRow("about") << DialogFactory([] { return new QtDialogAbout; });
}

void TestDialog::closeButtonClosesDialog()
{
    QFETCH(DialogFactory, create);
    const std::unique_ptr<QDialog> dialog(create());
    QPushButton *close = closeButton(dialog.get());
    QVERIFY(close);
    QVERIFY(!close->icon().isNull());

    // exec() does not return until the dialog closes, so the click is queued before it and
    // delivered by the event loop that exec() runs.
    QTimer::singleShot(0, close, [close] { QTest::mouseClick(close, Qt::LeftButton); });
    // Close has the reject role in a button box, so the button ends the dialog with the same
    // result as Escape.
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
}

void TestDialog::escapeRejectsDialog_data()
{
    addDialogRows();
}

void TestDialog::escapeRejectsDialog()
{
    QFETCH(DialogFactory, create);
    const std::unique_ptr<QDialog> dialog(create());
    // Queued ahead of exec() for the same reason as the click above; the key goes to the dialog
    // itself, whatever child has the focus.
    QTimer::singleShot(0, dialog.get(), [&dialog] { QTest::keyClick(dialog.get(), Qt::Key_Escape); });
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
}

// Whatever has the focus, Enter closes the dialog (its Close button is the
// default) and presses no other button: the buttons that open a dialog of
// their own are not defaults, not even while they have the focus.
void TestDialog::enterClosesAndOpensNothing_data()
{
    QTest::addColumn<DialogFactory>("create");
    // What has the focus: a push button by its text, "another button" (the
    // first push button but the default), a widget by its class, or nothing.
    QTest::addColumn<QString>("focus");
    // Factories used by several rows; each row holds a copy, and each run still gets a dialog of
    // its own.
    const DialogFactory setting([] { return new QtDialogSetting; });
    const DialogFactory about([] { return new QtDialogAbout; });
    const DialogFactory gallery([] { return new QtDialogCharacter; });
    // The names must match to the letter. A button with a new wording, or a gallery whose counter
    // does not start at "1 / 62", is not found, and the row fails before any key is pressed.
    QTest::newRow("settings, a check box") << setting << "QCheckBox";
    QTest::newRow("settings, the episode list") << setting << "QComboBox";
    QTest::newRow("settings, the text button") << setting << "Edit customized text...";
    QTest::newRow("settings, the gallery button") << setting << "Characters...";
    QTest::newRow("settings, the About button") << setting << "About...";
    QTest::newRow("about, nothing chosen") << about << "";
    QTest::newRow("about, the toolkit's button") << about << "another button";
    QTest::newRow("custom text, the episode line") << DialogFactory([] { return new QtDialogText; }) << "QLineEdit";
    QTest::newRow("gallery, nothing chosen") << gallery << "";
    QTest::newRow("gallery, the counter") << gallery << "1 / 62";
    QTest::newRow("gallery, a navigation button") << gallery << "Forward";
    // The browser is a local of the factory and gone when it returns, so the dialog has to live on
    // what its constructor took from the list.
    QTest::newRow("character list, the list") << DialogFactory([] {
        const QtCharacterList browser;
        return new QtDialogCharacterList(browser.characters(), browser.current());
    }) << "QListWidget";
}

void TestDialog::enterClosesAndOpensNothing()
{
    QFETCH(DialogFactory, create);
    QFETCH(QString, focus);
    const std::unique_ptr<QDialog> dialog(create());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Keyboard focus belongs to the active window; without this, setFocus() below would only note
    // the wish.
    QApplication::setActiveWindow(dialog.get());

    // With no focus named, the key goes straight to the dialog.
    QWidget *target = dialog.get();
    if (!focus.isEmpty()) {
        target = nullptr;
        // The first match wins. A class is compared by its exact name, so a subclass of QComboBox
        // would not count as "QComboBox". Whether a button is the default is asked before it gets
        // the focus.
        for (QWidget *child : dialog->findChildren<QWidget *>()) {
            auto *button = qobject_cast<QPushButton *>(child);
            const bool anotherButton = button && !button->isDefault() && focus == QLatin1String("another button");
            if ((button && button->text() == focus) || anotherButton || child->metaObject()->className() == focus) {
                target = child;
                break;
            }
        }
        // The name looked for is the message, since the failure would otherwise not tell which
        // widget is gone.
        QVERIFY2(target, qPrintable(focus));
        target->setFocus();
    }

    // A dialog opened by Enter would run modally inside keyClick: note it
    // and close it, so that the test goes on.
    QStringList opened;
    QTimer guard;
    // Works while keyClick is still blocked, because the modal dialog's own event loop fires the
    // timer too. It repeats, so a dialog opened after the first one is closed on a later tick.
    connect(&guard, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != dialog.get()) {
            opened << modal->metaObject()->className();
            modal->close();
        }
    });
    guard.start(200);
    // An Enter that the focused widget does not use travels up through its parents to the dialog,
    // which then presses its default button.
    QTest::keyClick(target, Qt::Key_Return);
    QTest::qWait(50);
    guard.stop();

    // Checked first, so that the report names the dialogs that opened rather than only saying that
    // this one stayed.
    QVERIFY2(opened.isEmpty(), qPrintable(opened.join(", ")));
    QVERIFY(!dialog->isVisible());
}

void TestDialog::labelIsRichTextLink()
{
    QtLabelHttp label(QStringLiteral("https://example.org/"), QStringLiteral("Example"));
    QCOMPARE(label.objectName(), QStringLiteral("QtLabelHttp"));
    QCOMPARE(label.text(), QStringLiteral("<a href=\"https://example.org/\">Example</a>"));
    QCOMPARE(label.textFormat(), Qt::RichText);
    QVERIFY(label.openExternalLinks());
    QCOMPARE(label.textInteractionFlags(), Qt::TextBrowserInteraction);
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    // Without a focus policy Tab would pass the label by, and the keyboard row of labelOpensLink()
    // could not reach the link.
    QVERIFY(label.focusPolicy() != Qt::NoFocus);
}

void TestDialog::labelShowsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Example" << "Example";
    QTest::newRow("decimal reference") << "Caf&#233; &#169; 2022" << QString::fromUtf8("Café © 2022");
    QTest::newRow("hexadecimal reference") << "&#x266B; Tune" << QString::fromUtf8("♫ Tune");
    QTest::newRow("named reference") << "A &amp; B" << "A & B";
    QTest::newRow("markup") << "<b>bold</b> text" << "bold text";
}

void TestDialog::labelShowsText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QtLabelHttp label(QStringLiteral("https://example.org/"), text);
    // Selecting the shown characters reads them back as the label lays
    // them out; a reference left as it is would show as '&', '#', ...
    label.setSelection(0, shown.size());
    QCOMPARE(label.selectedText(), shown);
}

void TestDialog::secondSetLinkReplacesEverything()
{
    QtLabelHttp label(QStringLiteral("https://first.example/"), QStringLiteral("First text"));
    label.setLink(QStringLiteral("https://second.example/"), QStringLiteral("Second"));
    QCOMPARE(label.text(), QStringLiteral("<a href=\"https://second.example/\">Second</a>"));
    // 6 is the length of "Second"; text() gives the source, while the selection shows that the
    // laid out text was replaced as well.
    label.setSelection(0, 6);
    QCOMPARE(label.selectedText(), QStringLiteral("Second"));
}

void TestDialog::placeholdersAreNotSubstitutedAgain()
{
    QtLabelHttp label;
    // Filling a template in two steps, first the address and then the text, would take the %2
    // inside the address for the second placeholder and put the text there too.
    label.setLink(QStringLiteral("https://example.org/%2"), QStringLiteral("100%1 %2"));
    QCOMPARE(label.text(), QStringLiteral("<a href=\"https://example.org/%2\">100%1 %2</a>"));
}

void TestDialog::labelOpensLink_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse click") << false;
    QTest::newRow("Tab and Enter") << true;
}

void TestDialog::labelOpensLink()
{
    QFETCH(bool, byKeyboard);
    LinkCatcher browser;
    // From here on https links go to the catcher for the whole process, not just for this label.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");

    // The label after a field, as in a dialog: Tab from the field reaches it.
    QWidget window;
    auto *field = new QLineEdit(&window);
    // Wide letters, so that the mouse click, one average character width from the left edge, lands
    // on the link.
    auto *label = new QtLabelHttp(QStringLiteral("https://example.org/page"), QStringLiteral("WWWWWWWWWW"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Xvfb has no window manager to activate the window.
    QApplication::setActiveWindow(&window);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    if (byKeyboard) {
        field->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // Tab follows the order in which the children were created, so the field has to be made
        // before the label. Arriving by Tab also selects the link, which is what Return then
        // opens.
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), label);
        QTest::keyClick(label, Qt::Key_Return);
    } else {
        // The link text starts at the left edge, vertically centred.
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(label->fontMetrics().averageCharWidth(), label->height() / 2));
    }
    // Given back before the comparison, because a failed QCOMPARE leaves the function at once.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/page"))});
}

void TestDialog::separatorIsSunkenLine()
{
    QtFrameSeparator separator;
    QCOMPARE(separator.objectName(), QStringLiteral("QtFrameSeparator"));
    QCOMPARE(separator.frameShape(), QFrame::HLine);
    QCOMPARE(separator.frameShadow(), QFrame::Sunken);

    // In a row spanning both columns it takes the full content width.
    QtDialogAbout dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect content = dialog.layout()->contentsRect();
    const auto separators = dialog.findChildren<QtFrameSeparator *>();
    // A separator added to or taken from the About dialog has to be counted here.
    QCOMPARE(separators.size(), 2);
    for (const QtFrameSeparator *line : separators) {
        QCOMPARE(line->geometry().left(), content.left());
        QCOMPARE(line->width(), content.width());
    }
}

void TestDialog::buttonIconsSharpAtEverySize_data()
{
    QTest::addColumn<DialogFactory>("create");
    QTest::newRow("settings") << DialogFactory([] { return new QtDialogSetting; });
    QTest::newRow("custom text") << DialogFactory([] { return new QtDialogText; });
    QTest::newRow("about") << DialogFactory([] { return new QtDialogAbout; });
    QTest::newRow("gallery") << DialogFactory([] { return new QtDialogCharacter; });
}

// Above 96 dpi the style asks for larger icons (24 pixels at 144 dpi, 32 at
// 192): every icon of a dialog's buttons gives a picture of each size whole,
// made from a picture at least as large, never one left at 16 pixels.
void TestDialog::buttonIconsSharpAtEverySize()
{
    QFETCH(DialogFactory, create);
    const std::unique_ptr<QDialog> dialog(create());
    // Counts the buttons that were checked: a dialog that lost all its icons would otherwise pass
    // without a single check.
    int icons = 0;
    for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->icon().isNull())
            continue;
        ++icons;
        // 16 pixels at 96 dpi become 20 at 120, 24 at 144 and 32 at 192.
        for (const int pixels : {16, 20, 24, 32}) {
            const QSize size(pixels, pixels);
            // actualSize() does not promise more than the icon has: one holding only a 16 pixel
            // picture answers 16 when asked for 32, and the message then ends with "at 32 pixels:
            // 16".
            QVERIFY2(button->icon().actualSize(size) == size,
                     qPrintable(QStringLiteral("%1 at %2 pixels: %3").arg(button->text()).arg(pixels)
                                    .arg(button->icon().actualSize(size).width())));
        }
    }
    QVERIFY(icons > 0);
}

// The classes with Q_OBJECT are declared in this source file and not in a header, so their
// generated code has to be included below, after the declarations.
KORVANEL_TEST_MAIN(TestDialog)
#include "tst_qtdialog.moc"
