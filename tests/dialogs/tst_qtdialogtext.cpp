// The custom text dialog: what it loads from the application object, what
// it stores back when it is destroyed, and its size.

#include "qtapplication.h"
#include "qtdialogtext.h"
#include "testmain.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextEdit>

#include <memory>

class TestDialogText : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void layout();
    void closingStoresTextsWithOneSignal_data();
    void closingStoresTextsWithOneSignal();
    void blockedSignalsStayBlocked();
    void bodyRoundTrip_data();
    void bodyRoundTrip();
    void boldTagTakesEffect();
    void pastedFormattingIsDropped();
    void emptyingAllEditorsStoresEmptyTexts();
    void sizeIsIndependentOfTexts();

private:
    struct Editors
    {
        QLineEdit *episode;
        QLineEdit *title;
        QTextEdit *body;
    };
    static Editors editors(QtDialogText &dialog);
    static void setTexts(const QString &text1, const QString &text2, const QString &text3);
};

void TestDialogText::init()
{
    setTexts(QString::fromLatin1(QtApplication::defaultText1), QString::fromLatin1(QtApplication::defaultText2),
             QString::fromLatin1(QtApplication::defaultText3));
}

TestDialogText::Editors TestDialogText::editors(QtDialogText &dialog)
{
    auto *form = qobject_cast<QFormLayout *>(dialog.layout());
    const auto field = [form](int row) { return form->itemAt(row, QFormLayout::SpanningRole)->widget(); };
    return {qobject_cast<QLineEdit *>(field(0)), qobject_cast<QLineEdit *>(field(1)),
            qobject_cast<QTextEdit *>(field(2))};
}

void TestDialogText::setTexts(const QString &text1, const QString &text2, const QString &text3)
{
    qtApp->setText1(text1);
    qtApp->setText2(text2);
    qtApp->setText3(text3);
}

void TestDialogText::layout()
{
    QtDialogText dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("QtDialogText"));
    auto *form = qobject_cast<QFormLayout *>(dialog.layout());
    QVERIFY(form);
    QCOMPARE(form->rowCount(), 4);
    const Editors edit = editors(dialog);
    QVERIFY(edit.episode && edit.title && edit.body);
    QCOMPARE(edit.episode->text(), QStringLiteral("Episode X"));
    QCOMPARE(edit.title->text(), QStringLiteral("THE SOFTWARE DEVELOPER"));
    QCOMPARE(edit.episode->alignment(), Qt::AlignCenter);
    QCOMPARE(edit.title->alignment(), Qt::AlignCenter);
    QVERIFY(edit.episode->placeholderText().isEmpty());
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
    setTexts(text1, text2, text3);

    auto dialog = std::make_unique<QtDialogText>();
    QSignalSpy changed(qtApp, &QtApplication::textChanged);
    dialog.reset();

    QCOMPARE(changed.count(), 1);
    QCOMPARE(qtApp->text1(), text1);
    QCOMPARE(qtApp->text2(), text2);
    QCOMPARE(qtApp->text3(), text3);
    QVERIFY(!qtApp->signalsBlocked());
}

void TestDialogText::blockedSignalsStayBlocked()
{
    auto dialog = std::make_unique<QtDialogText>();
    editors(*dialog).title->setText(QStringLiteral("NEW TITLE"));
    QSignalSpy changed(qtApp, &QtApplication::textChanged);
    qtApp->blockSignals(true);
    dialog.reset();
    const bool stillBlocked = qtApp->signalsBlocked();
    qtApp->blockSignals(false);

    QVERIFY(stillBlocked);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(qtApp->text2(), QStringLiteral("NEW TITLE"));
}

void TestDialogText::bodyRoundTrip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("storedBack");
    QTest::newRow("line breaks") << "first\nsecond\n\nthird" << "first\nsecond\n\nthird";
    QTest::newRow("leading and trailing breaks") << "\nmiddle\n" << "\nmiddle\n";
    QTest::newRow("bold tag") << "plain <b>bold words" << "plain bold words";
    QTest::newRow("run of blanks") << "one    two" << "one two";
    QTest::newRow("character reference") << "A &amp; B" << "A & B";
    QTest::newRow("non-breaking space") << QString::fromUtf8("a\u00a0b") << "a b";
}

void TestDialogText::bodyRoundTrip()
{
    QFETCH(QString, stored);
    QFETCH(QString, storedBack);
    qtApp->setText3(stored);

    auto dialog = std::make_unique<QtDialogText>();
    // What the editor shows is what is stored back.
    QCOMPARE(editors(*dialog).body->toPlainText(), storedBack);
    dialog.reset();
    QCOMPARE(qtApp->text3(), storedBack);
}

void TestDialogText::boldTagTakesEffect()
{
    qtApp->setText3(QStringLiteral("plain\n<b>bold words"));
    QtDialogText dialog;
    QTextDocument *document = editors(dialog).body->document();
    const QString shown = document->toPlainText();
    QCOMPARE(shown, QStringLiteral("plain\nbold words"));

    QTextCursor cursor(document);
    cursor.setPosition(shown.indexOf(QLatin1String("plain")) + 1);
    QVERIFY(cursor.charFormat().fontWeight() < QFont::Bold);
    cursor.setPosition(shown.indexOf(QLatin1String("words")) + 1);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
}

void TestDialogText::pastedFormattingIsDropped()
{
    qtApp->setText3(QString());
    auto dialog = std::make_unique<QtDialogText>();
    editors(*dialog).body->insertHtml(QStringLiteral("<p><i>slanted</i></p><h1>heading</h1>"));
    dialog.reset();
    QCOMPARE(qtApp->text3(), QStringLiteral("slanted\nheading"));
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
    QCOMPARE(qtApp->text1(), QString());
    QCOMPARE(qtApp->text2(), QString());
    QCOMPARE(qtApp->text3(), QString());
}

void TestDialogText::sizeIsIndependentOfTexts()
{
    setTexts(QStringLiteral("I"), QStringLiteral("T"), QStringLiteral("b"));
    QtDialogText shortTexts;
    const QSize size = shortTexts.size();
    // Four logical inches square, held fixed.
    QCOMPARE(size, QSize(4 * shortTexts.logicalDpiX(), 4 * shortTexts.logicalDpiY()));
    QCOMPARE(shortTexts.minimumSize(), size);
    QCOMPARE(shortTexts.maximumSize(), size);

    const QString line = QString(2000, QLatin1Char('W'));
    QStringList paragraphs;
    for (int i = 0; i < 200; ++i)
        paragraphs << QStringLiteral("A paragraph that goes on and on, number %1.").arg(i);
    setTexts(line, line, paragraphs.join(QLatin1String("\n\n")));
    QtDialogText longTexts;
    QCOMPARE(longTexts.size(), size);
    longTexts.show();
    QVERIFY(QTest::qWaitForWindowExposed(&longTexts));
    QCOMPARE(longTexts.size(), size);
}

KORVANEL_TEST_MAIN(TestDialogText)
#include "tst_qtdialogtext.moc"
