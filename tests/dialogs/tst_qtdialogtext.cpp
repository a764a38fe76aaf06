// The custom text dialog: what it loads from the application object, what
// it stores back when it is destroyed (exactly what it showed), the limits
// of its editors, and its size.

#include "qtapplication.h"
#include "qtdialogtext.h"
#include "qttexteditplain.h"
#include "testmain.h"

#include <QClipboard>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>

#include <memory>

using korvanel::test::setBody;

// Checks the text dialog against the three texts held by the application object. A test puts texts
// into qtApp, builds a dialog that loads them, and reaches its editors through editors().
// Destroying the dialog is what stores the texts, so tests that check storing hold it in a
// unique_ptr and call reset() before reading qtApp back, while the others keep it on the stack.
// The texts, the signal blocking and the clipboard outlive a test; init() resets only the texts.
class TestDialogText : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void layout();
    // Qt Test finds the rows for a test by name, the test's own plus "_data", so the two must be
    // renamed together.
    void closingStoresTextsWithOneSignal_data();
    void closingStoresTextsWithOneSignal();
    void blockedSignalsStayBlocked();
    void bodyRoundTrip_data();
    void bodyRoundTrip();
    void editKeepsUntouchedLineBreaks_data();
    void editKeepsUntouchedLineBreaks();
    void visitKeepsTheLines();
    void markupShowsAsWritten();
    void pastedFormattingIsDropped();
    void pastingStopsAtTheLimit_data();
    void pastingStopsAtTheLimit();
    void typingStopsAtTheLimit();
    void emptyingAllEditorsStoresEmptyTexts();
    void sizeIsIndependentOfTexts();

private:
    // Borrowed pointers to widgets the dialog owns. They dangle once the dialog is reset, so a new
    // dialog needs a new call to editors().
    struct Editors
    {
        QLineEdit *episode;
        QLineEdit *title;
        QtTextEditPlain *body;
        QLabel *length;
    };
    static Editors editors(QtDialogText &dialog);
};

// Qt Test calls this before each test function and again before each data row, so texts stored by
// one dialog do not leak into the next case.
void TestDialogText::init()
{
    qtApp->setCustomTexts(QString::fromLatin1(QtApplication::defaultText1),
                          QString::fromLatin1(QtApplication::defaultText2),
                          QString::fromLatin1(QtApplication::defaultText3));
}

TestDialogText::Editors TestDialogText::editors(QtDialogText &dialog)
{
    // Rows 0 to 3 must each hold one widget spanning both columns: itemAt() gives null for a row
    // split into label and field, and widget() is called on the result unchecked. The order of the
    // rows must match the order of the members in Editors.
    auto *form = qobject_cast<QFormLayout *>(dialog.layout());
    const auto field = [form](int row) { return form->itemAt(row, QFormLayout::SpanningRole)->widget(); };
    return {qobject_cast<QLineEdit *>(field(0)), qobject_cast<QLineEdit *>(field(1)),
            qobject_cast<QtTextEditPlain *>(field(2)), qobject_cast<QLabel *>(field(3))};
}

void TestDialogText::layout()
{
    QtDialogText dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("QtDialogText"));
    auto *form = qobject_cast<QFormLayout *>(dialog.layout());
    QVERIFY(form);
    QCOMPARE(form->rowCount(), 5);
    const Editors edit = editors(dialog);
    // A widget of another type comes out of qobject_cast as null. QVERIFY leaves the function on
    // failure, so this has to precede the first use of the pointers.
    QVERIFY(edit.episode && edit.title && edit.body && edit.length);
    QCOMPARE(edit.episode->text(), QStringLiteral("Episode X"));
    QCOMPARE(edit.title->text(), QStringLiteral("THE SOFTWARE DEVELOPER"));
    QCOMPARE(edit.episode->alignment(), Qt::AlignCenter);
    QCOMPARE(edit.title->alignment(), Qt::AlignCenter);
    QVERIFY(edit.episode->placeholderText().isEmpty());
    QCOMPARE(edit.episode->maxLength(), QtApplication::maxLineLength);
    QCOMPARE(edit.title->maxLength(), QtApplication::maxLineLength);
    QCOMPARE(edit.body->maxLength(), QtApplication::maxBodyLength);
    QVERIFY(!edit.body->acceptRichText());
    // 489 is the length of defaultText3 and 2000 is maxBodyLength, so a change to either constant
    // has to be repeated here.
    QCOMPARE(edit.length->text(), QStringLiteral("489 / 2000"));
}

void TestDialogText::closingStoresTextsWithOneSignal_data()
{
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text3");
    QTest::newRow("defaults") << QString::fromLatin1(QtApplication::defaultText1)
                              << QString::fromLatin1(QtApplication::defaultText2)
                              << QString::fromLatin1(QtApplication::defaultText3);
    QTest::newRow("short") << "Episode Z" << "A TITLE" << "One line.";
    QTest::newRow("non-Latin") << QString::fromUtf8("Épisode Ω") << QString::fromUtf8("ПРОГРАММИСТ")
                               << QString::fromUtf8("Kód és tervezés.\n\n日本語");
}

void TestDialogText::closingStoresTextsWithOneSignal()
{
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QString, text3);
    qtApp->setCustomTexts(text1, text2, text3);

    auto dialog = std::make_unique<QtDialogText>();
    // Created after the setup, so that it counts just what the destruction emits.
    QSignalSpy changed(qtApp, &QtApplication::textChanged);
    dialog.reset();

    // One signal for three texts, and it comes even though no editor was touched.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(qtApp->text1(), text1);
    QCOMPARE(qtApp->text2(), text2);
    QCOMPARE(qtApp->text3(), text3);
    QVERIFY(!qtApp->signalsBlocked());
}

void TestDialogText::blockedSignalsStayBlocked()
{
    auto dialog = std::make_unique<QtDialogText>();
    // Differs from the title init() stored, so the last check can tell a silent store from no
    // store.
    editors(*dialog).title->setText(QStringLiteral("NEW TITLE"));
    QSignalSpy changed(qtApp, &QtApplication::textChanged);
    qtApp->blockSignals(true);
    dialog.reset();
    // Read the state and unblock before the first check: a failing QVERIFY returns at once and
    // would leave the application blocked for the tests that follow.
    const bool stillBlocked = qtApp->signalsBlocked();
    qtApp->blockSignals(false);

    QVERIFY(stillBlocked);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(qtApp->text2(), QStringLiteral("NEW TITLE"));
}

// Opening and closing the dialog without typing changes nothing, whatever
// the body holds.
void TestDialogText::bodyRoundTrip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("line breaks") << "first\nsecond\n\nthird";
    QTest::newRow("leading and trailing breaks") << "\nmiddle\n";
    QTest::newRow("comparison") << "x < y";
    // Read as HTML, <vector> and <map> would be taken for tags and drop out of the text.
    QTest::newRow("angle brackets") << "use <vector> and <map>";
    QTest::newRow("bold tag") << "plain <b>bold words";
    QTest::newRow("link element") << "<link rel=\"stylesheet\" href=\"x.css\">" + QString(600, 'a');
    // HTML would collapse the four blanks and the tab into single spaces.
    QTest::newRow("run of blanks and tabs") << "one    two\tthree";
    QTest::newRow("character reference") << "A &amp; B";
    // QTextDocument::toPlainText() turns U+00A0 into an ordinary space, so its result alone would
    // fail this row.
    QTest::newRow("non-breaking space") << QString::fromUtf8("a\u00a0b");
    QTest::newRow("emoji and scripts") << QString::fromUtf8("\U0001F680 Kód 日本語");
    QTest::newRow("empty") << QString();
    // A text document keeps paragraphs, not the characters that separated them, so the kind of
    // each break has to be remembered apart from it.
    QTest::newRow("CR, CRLF and LF") << "one\rtwo\r\nthree\nfour\r";
    QTest::newRow("line and paragraph separators") << QString::fromUtf8("one\u2028two\u2029three\r\n\r\nfour");
}

void TestDialogText::bodyRoundTrip()
{
    QFETCH(QString, stored);
    setBody(stored);

    auto dialog = std::make_unique<QtDialogText>();
    QCOMPARE(editors(*dialog).body->text(), stored);
    dialog.reset();
    QCOMPARE(qtApp->text3(), stored);

    // Typed and taken back again: no edit either.
    dialog = std::make_unique<QtDialogText>();
    // The first dialog is gone, so its editor pointer is too. Here the document has really been
    // edited, yet the text is the same again and must keep its original breaks.
    QtTextEditPlain *body = editors(*dialog).body;
    body->moveCursor(QTextCursor::Start);
    QTest::keyClicks(body, QStringLiteral("x"));
    QTest::keyClick(body, Qt::Key_Backspace);
    dialog.reset();
    QCOMPARE(qtApp->text3(), stored);
}

// An edit changes what the user changed: every line break the user did not
// touch stays as it was written; a break the user makes is a line feed.
void TestDialogText::editKeepsUntouchedLineBreaks_data()
{
    QTest::addColumn<int>("position"); // where the cursor goes (a break counts one)
    QTest::addColumn<QString>("keys"); // typed there; "\n" is Return, "\b" Backspace, "\x7f" Delete
    QTest::addColumn<QString>("stored");

    // Lines "one", "two", "three", "four", "five" broken by CRLF, CR,
    // U+2028 and U+2029.
    QTest::newRow("a word added") << 7 << "X" << QString::fromUtf8("one\r\ntwoX\rthree\u2028four\u2029five");
    // Return at the end of "one" puts the new line feed before the old break, so the CRLF now
    // follows "new".
    QTest::newRow("a line added") << 3 << "\nnew" << QString::fromUtf8("one\nnew\r\ntwo\rthree\u2028four\u2029five");
    QTest::newRow("two lines joined") << 7 << "\x7f" << QString::fromUtf8("one\r\ntwothree\u2028four\u2029five");
    // 13 is the end of "three". Delete removes the U+2028 and Return makes a new break there,
    // which is a line feed and not the old separator.
    QTest::newRow("a line ended anew") << 13 << "\x7f\n" << QString::fromUtf8("one\r\ntwo\rthree\nfour\u2029five");
    QTest::newRow("the last line shortened") << 23 << "\b\b" << QString::fromUtf8("one\r\ntwo\rthree\u2028four\u2029fi");
}

void TestDialogText::editKeepsUntouchedLineBreaks()
{
    QFETCH(int, position);
    QFETCH(QString, keys);
    setBody(QString::fromUtf8("one\r\ntwo\rthree\u2028four\u2029five"));
    auto dialog = std::make_unique<QtDialogText>();
    QtTextEditPlain *body = editors(*dialog).body;
    // textCursor() returns a copy; the editor's own cursor moves only with setTextCursor().
    QTextCursor cursor = body->textCursor();
    cursor.setPosition(position);
    body->setTextCursor(cursor);
    for (const QChar key : keys) {
        if (key == QLatin1Char('\n'))
            QTest::keyClick(body, Qt::Key_Return);
        else if (key == QLatin1Char('\b'))
            QTest::keyClick(body, Qt::Key_Backspace);
        else if (key == QChar(0x7f))
            QTest::keyClick(body, Qt::Key_Delete);
        else
            QTest::keyClicks(body, key);
    }
    dialog.reset();
    QTEST(qtApp->text3(), "stored");
}

// The line editors give back what they were given, whatever it holds,
// unless the user edits it.
void TestDialogText::visitKeepsTheLines()
{
    const QString text1 = QStringLiteral("one\rtwo"), text2 = QStringLiteral("a\r\nb\u2028c");
    qtApp->setCustomTexts(text1, text2, QStringLiteral("body"));
    auto dialog = std::make_unique<QtDialogText>();
    dialog.reset();
    QCOMPARE(qtApp->text1(), text1);
    QCOMPARE(qtApp->text2(), text2);
}

void TestDialogText::markupShowsAsWritten()
{
    setBody(QStringLiteral("plain\n<b>bold words"));
    QtDialogText dialog;
    QTextDocument *document = editors(dialog).body->document();
    const QString shown = document->toPlainText();
    QCOMPARE(shown, QStringLiteral("plain\n<b>bold words"));
    QTextCursor cursor(document);
    // charFormat() describes the character before the cursor, hence the + 1: "words" starts at 14,
    // and position 15 gives the format of its "w". Had the unclosed <b> been interpreted, that
    // would be bold.
    cursor.setPosition(shown.indexOf(QLatin1String("words")) + 1);
    QVERIFY(cursor.charFormat().fontWeight() < QFont::Bold);
}

void TestDialogText::pastedFormattingIsDropped()
{
    setBody(QString());
    auto dialog = std::make_unique<QtDialogText>();
    // The clipboard takes ownership in setMimeData(), so this is not deleted here. It offers both
    // HTML and plain text, and the stored body must equal the plain one.
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<p><i>slanted</i></p><h1>heading</h1>"));
    mime->setText(QStringLiteral("slanted\nheading"));
    QGuiApplication::clipboard()->setMimeData(mime);
    editors(*dialog).body->paste();
    QCOMPARE(editors(*dialog).body->document()->toHtml().contains(QLatin1String("<i>")), false);
    dialog.reset();
    QCOMPARE(qtApp->text3(), QStringLiteral("slanted\nheading"));
}

// A paste takes what fits (in place of the selection, if any), however
// large the clipboard.
void TestDialogText::pastingStopsAtTheLimit_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("pasted");
    QTest::addColumn<int>("after");
    const int limit = QtApplication::maxBodyLength;
    QTest::newRow("a megabyte into an empty body") << 0 << 0 << (1 << 20) << limit;
    QTest::newRow("ten characters of room") << limit - 10 << 0 << 500 << limit;
    QTest::newRow("full, nothing selected") << limit << 0 << 5 << limit;
    // 2000 less the 300 selected leaves 1700, and all 100 pasted characters fit: 1800, which is
    // limit - 200.
    QTest::newRow("full, selection replaced") << limit << 300 << 100 << limit - 200;
    QTest::newRow("fits") << 100 << 0 << 50 << 150;
}

void TestDialogText::pastingStopsAtTheLimit()
{
    QFETCH(int, before);
    QFETCH(int, selected);
    QFETCH(int, pasted);
    QFETCH(int, after);
    setBody(QString(before, 'a'));
    QtDialogText dialog;
    const Editors edit = editors(dialog);
    QTextCursor cursor = edit.body->textCursor();
    cursor.setPosition(before);
    // The anchor stays at the end while the position moves back, which selects the last
    // characters; with 0 selected the cursor just stays at the end.
    cursor.setPosition(before - selected, QTextCursor::KeepAnchor);
    edit.body->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(QString(pasted, 'p'));
    edit.body->paste();
    QCOMPARE(edit.body->text().size(), after);
    // before - selected characters of the old body survive and the rest must come from the paste.
    // With ten characters of room that is 2000 - 1990 = 10.
    QCOMPARE(edit.body->text().count('p'), after - (before - selected));
    QCOMPARE(edit.length->text(), QStringLiteral("%1 / %2").arg(after).arg(QtApplication::maxBodyLength));
}

void TestDialogText::typingStopsAtTheLimit()
{
    const int limit = QtApplication::maxBodyLength;
    // Room for two: "x" and "y" go in and "z" is refused.
    setBody(QString(limit - 2, 'a'));
    QtDialogText dialog;
    const Editors edit = editors(dialog);
    edit.body->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit.body, QStringLiteral("xyz"));
    QCOMPARE(edit.body->text(), QString(limit - 2, 'a') + QStringLiteral("xy"));
    // A line break counts as a character too, so Return does nothing in a full body.
    QTest::keyClick(edit.body, Qt::Key_Return);
    QCOMPARE(edit.body->text().size(), limit);
    // Removing "y" frees one place, which "q" takes, so the body ends in "xq".
    QTest::keyClick(edit.body, Qt::Key_Backspace);
    QTest::keyClicks(edit.body, QStringLiteral("q"));
    QVERIFY(edit.body->text().endsWith(QLatin1String("xq")));

    // More keys than the line can hold, whatever it holds already.
    QTest::keyClicks(edit.episode, QString(QtApplication::maxLineLength + 5, 'e'));
    QCOMPARE(edit.episode->text().size(), QtApplication::maxLineLength);
}

void TestDialogText::emptyingAllEditorsStoresEmptyTexts()
{
    auto dialog = std::make_unique<QtDialogText>();
    const Editors edit = editors(*dialog);
    edit.episode->clear();
    edit.title->clear();
    edit.body->clear();
    QSignalSpy changed(qtApp, &QtApplication::textChanged);
    dialog.reset();

    QCOMPARE(changed.count(), 1);
    // QString() is null, but Qt compares null and empty strings as equal. What matters is that the
    // default texts do not come back.
    QCOMPARE(qtApp->text1(), QString());
    QCOMPARE(qtApp->text2(), QString());
    QCOMPARE(qtApp->text3(), QString());
}

void TestDialogText::sizeIsIndependentOfTexts()
{
    qtApp->setCustomTexts(QStringLiteral("I"), QStringLiteral("T"), QStringLiteral("b"));
    QtDialogText shortTexts;
    const QSize size = shortTexts.size();
    // Four logical inches square, held fixed.
    QCOMPARE(size, QSize(4 * shortTexts.logicalDpiX(), 4 * shortTexts.logicalDpiY()));
    QCOMPARE(shortTexts.minimumSize(), size);
    QCOMPARE(shortTexts.maximumSize(), size);

    const QString line = QString(2000, QLatin1Char('W'));
    QStringList paragraphs;
    // 200 paragraphs of over 40 characters make more than 8000, about four times the body's limit.
    for (int i = 0; i < 200; ++i)
        paragraphs << QStringLiteral("A paragraph that goes on and on, number %1.").arg(i);
    qtApp->setCustomTexts(line, line, paragraphs.join(QLatin1String("\n\n")));
    QtDialogText longTexts;
    QCOMPARE(longTexts.size(), size);
    longTexts.show();
    QVERIFY(QTest::qWaitForWindowExposed(&longTexts));
    // Checked again after showing, since a layout is activated at the latest then and could resize
    // the window to suit its contents.
    QCOMPARE(longTexts.size(), size);
}

KORVANEL_TEST_MAIN(TestDialogText)
#include "tst_qtdialogtext.moc"
