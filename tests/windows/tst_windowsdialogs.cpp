// Every dialog of Korvanel built and shown with the toolkit's Windows
// platform plugin and the system's fonts: the settings dialog with its live
// view, the custom text editor, the About dialog, the character gallery and
// the character list. Laying out their labels reaches the font engine of
// Windows, which must cope with every font the system offers.

#include "charactertable.h"
#include "dialogrows.h"
#include "qtcharacterlist.h"
#include "qtdialogabout.h"
#include "qtdialogcharacter.h"
#include "qtdialogcharacterlist.h"
#include "qtdialogsetting.h"
#include "qtdialogtext.h"
#include "qtkorvanel.h"
#include "rarecharacters.h"
#include "testmain.h"

#include <QClipboard>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <functional>
#include <memory>

class TestWindowsDialogs : public QObject
{
    Q_OBJECT

    // The text of the field in a row of a form, by the row's label.
    static QString field(QFormLayout *form, const QString &label)
    {
        for (int row = 0; row < form->rowCount(); ++row) {
            auto *labelItem = form->itemAt(row, QFormLayout::LabelRole);
            auto *fieldItem = form->itemAt(row, QFormLayout::FieldRole);
            auto *name = labelItem ? qobject_cast<QLabel *>(labelItem->widget()) : nullptr;
            auto *value = fieldItem ? qobject_cast<QLabel *>(fieldItem->widget()) : nullptr;
            if (name && value && name->text() == label)
                return value->text();
        }
        return QString();
    }

private slots:
    void cleanup() { qtApp->clearClock(); }

    void opensAndDraws_data() { korvanel::test::addDialogRows(); }

    void opensAndDraws()
    {
        QFETCH(DialogFactory, create);
        const std::unique_ptr<QDialog> dialog = create();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Drawing lays out and shapes every label with the system's fonts.
        const QImage image = dialog->grab().toImage();
        QVERIFY(!image.isNull());
        QVERIFY(image.size() == dialog->size() * dialog->devicePixelRatioF());
    }

    void characterListOpensAndDraws()
    {
        // The list belongs to a browser, as the gallery's list button opens it.
        QtCharacterList browser;
        QtDialogCharacterList list(browser.characters(), browser.current());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(!list.grab().isNull());
    }

    // Characters the chosen fonts lack, pasted into each field of the custom
    // text editor: the fields shape them as they come; closed, the editor
    // hands them to the live view, which lays them out in its crawl as its
    // intro ends.
    void rareCharactersPastedIntoTheEditor_data() { korvanel::test::addRareCharacterRows(); }

    void rareCharactersPastedIntoTheEditor()
    {
        QFETCH(QString, text);
        qtApp->setCustomizedText(true);
        {
            QtDialogText editor;
            editor.show();
            QVERIFY(QTest::qWaitForWindowExposed(&editor));
            QGuiApplication::clipboard()->setText(text);
            QList<QWidget *> fields;
            for (QLineEdit *line : editor.findChildren<QLineEdit *>())
                fields << line;
            fields << editor.findChild<QTextEdit *>();
            QCOMPARE(fields.size(), 3);
            for (QWidget *field : fields) {
                field->setFocus();
                QTest::keySequence(field, QKeySequence::SelectAll);
                QTest::keySequence(field, QKeySequence::Paste);
                QVERIFY(!editor.grab().isNull());
            }
            for (QLineEdit *line : editor.findChildren<QLineEdit *>())
                QCOMPARE(line->text(), text);
        }
        QCOMPARE(qtApp->text3(), text);

        // The live view's clock, driven: its first frame, the end of the
        // intro, and the crawl's text under way.
        QtDialogSetting settings;
        qtApp->setClock(0);
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        auto *view = settings.findChild<QtKorvanel *>();
        QVERIFY(view);
        for (qint64 ms : {0, 9500, 16000, 30000}) {
            qtApp->setClock(ms);
            QVERIFY(!view->grabFramebuffer().isNull());
        }
    }

    // The sources' non-ASCII literals come out as the characters written
    // there, whatever the system's code page: the compiler read them as UTF-8.
    void galleryNamesKeepTheirLetters_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("circumflex") << "Consultant" << QStringLiteral("Ma\u00eetre Consultant");
        QTest::newRow("tilde") << "Segfault" << QStringLiteral("Se\u00f1or Segfault");
        QTest::newRow("umlaut") << "Monolith" << QStringLiteral("\u00dcber-Monolith");
        QTest::newRow("typographic apostrophe") << "Cloud" << QStringLiteral("Other People\u2019s Computer");
    }

    void galleryNamesKeepTheirLetters()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        for (std::size_t i = 0; i < characterCount; ++i) {
            if (key == QLatin1String(characterTable[i].key)) {
                QCOMPARE(QString::fromUtf8(characterTable[i].name), name);
                return;
            }
        }
        QFAIL("no such entry");
    }

    void aboutShowsTheMachine()
    {
        QtDialogAbout about;
        auto *form = about.findChild<QFormLayout *>();
        QVERIFY(form);

        // "<brand> <n.nn> GHz": the clock from the registry is not zero.
        const QString processor = field(form, QStringLiteral("CPU:"));
        QVERIFY2(!processor.trimmed().isEmpty(), "no processor");
        QVERIFY2(processor.endsWith(QLatin1String(" GHz")) && !processor.endsWith(QLatin1String(" 0.00 GHz")),
                 qPrintable(processor));
        QVERIFY2(!processor.startsWith(QLatin1Char(' ')), qPrintable(processor)); // a brand string

        // "<installed> GB (Usable <usable> GB)", neither of them zero.
        const QString memory = field(form, QStringLiteral("RAM:"));
        static const QRegularExpression amounts(QStringLiteral("^(\\d+\\.\\d\\d) GB \\(Usable (\\d+\\.\\d\\d) GB\\)$"));
        const QRegularExpressionMatch match = amounts.match(memory);
        QVERIFY2(match.hasMatch(), qPrintable(memory));
        QVERIFY2(match.captured(1).toDouble() > 0 && match.captured(2).toDouble() > 0, qPrintable(memory));
    }
};

KORVANEL_TEST_MAIN(TestWindowsDialogs)
#include "tst_windowsdialogs.moc"
