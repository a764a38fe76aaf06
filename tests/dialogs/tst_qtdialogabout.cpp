// The About dialog: the formatting of its build and system rows from plain
// values, and the rows themselves as the dialog shows them on this machine.

#include "aboutformat.h"
#include "platform.h"
#include "qtdialogabout.h"
#include "qtframeseparator.h"
#include "qtlabelhttp.h"
#include "testmain.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

// Compares the aboutformat functions with tables of fixed inputs and results, then uses those same
// functions as the yardstick for what the dialog shows on the running machine. Qt Test runs the
// private slots, calling each _data slot first and its namesake once for every row added there.
// The dialog tests each build a dialog of their own and inspect it without showing it, so no state
// passes between them and their order does not matter. Rows are reached by their position in the
// form layout, so moving a row in the dialog means renumbering here.
class TestDialogAbout : public QObject
{
    Q_OBJECT

private slots:
    void buildDate_data();
    void buildDate();
    void compiledDateIsValid();
    void formatClock_data();
    void formatClock();
    void formatMemory_data();
    void formatMemory();
    void languageStandard_data();
    void languageStandard();
    void applicationMachineId_data();
    void applicationMachineId();

    void rows();
    void links();
    void buttons();

private:
    // These helpers stand outside the slots section, because Qt Test would otherwise try to run
    // them as tests.
    static QWidget *field(QFormLayout *form, int row);
    static QString fieldText(QFormLayout *form, int row);
};

void TestDialogAbout::buildDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("normal") << "Aug 24 2022" << "Wednesday, August 24, 2022";
    // The compiler's __DATE__ pads a one-digit day with a blank, so two blanks in a row must
    // parse, and the padding must not reach the output.
    QTest::newRow("single-digit day") << "Aug  4 2022" << "Thursday, August 4, 2022";
    QTest::newRow("January") << "Jan  1 2024" << "Monday, January 1, 2024";
    QTest::newRow("December") << "Dec 31 2021" << "Friday, December 31, 2021";
    QTest::newRow("leap day") << "Feb 29 2024" << "Thursday, February 29, 2024";
    QTest::newRow("surrounding blanks") << "  May 10 2023 " << "Wednesday, May 10, 2023";
    QTest::newRow("upper-case month") << "SEP 15 2020" << "Tuesday, September 15, 2020";
    // From here on the text is no calendar date, and the result is an empty string instead of a
    // partly formatted one.
    QTest::newRow("unknown month") << "Foo 24 2022" << "";
    QTest::newRow("no such day") << "Feb 30 2022" << "";
    QTest::newRow("missing year") << "Aug 24" << "";
    QTest::newRow("empty") << "" << "";
}

void TestDialogAbout::buildDate()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The locale is fixed so that day and month names match the table whatever the machine's
    // language is.
    QCOMPARE(aboutformat::buildDate(text, QLocale(QLocale::English, QLocale::UnitedStates)), expected);
}

void TestDialogAbout::compiledDateIsValid()
{
    const QString date = aboutformat::compiledDate();
    // The blank in the first day position admits the padded form, as in "Aug  4 2022".
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}$")).match(date).hasMatch(),
             qPrintable(date));
    // The pattern alone would accept "Foo 39 2022", so the date must also survive real parsing.
    // Only emptiness is tested, which makes the choice of locale irrelevant.
    QVERIFY(!aboutformat::buildDate(date, QLocale::c()).isEmpty());
}

void TestDialogAbout::formatClock_data()
{
    QTest::addColumn<int>("mhz");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2592 MHz") << 2592 << "2.59 GHz";
    // A GHz counts as 1000 MHz and the value is rounded, not cut off: 2599 / 1000 = 2.599, which
    // gives 2.60.
    QTest::newRow("rounds up") << 2599 << "2.60 GHz";
    QTest::newRow("whole GHz") << 3000 << "3.00 GHz";
    QTest::newRow("below 1 GHz") << 800 << "0.80 GHz";
    QTest::newRow("missing") << 0 << "0.00 GHz";
}

void TestDialogAbout::formatClock()
{
    QFETCH(int, mhz);
    QFETCH(QString, expected);
    QCOMPARE(aboutformat::formatClock(mhz), expected);
}

void TestDialogAbout::formatMemory_data()
{
    // Both constants are 64-bit because 16 * GiB does not fit in 32 bits, and because Qt Test
    // requires each value to have exactly the type of its column.
    constexpr qint64 GiB = qint64(1) << 30;
    constexpr qint64 MiB = qint64(1) << 20;
    QTest::addColumn<qint64>("installedKiB");
    QTest::addColumn<qint64>("usableBytes");
    QTest::addColumn<QString>("expected");
    // The first column counts KiB, so 16 * MiB there means 16 * 2^20 KiB, which is 16 GiB; the
    // second column counts bytes.
    QTest::newRow("16 GiB, all usable") << 16 * MiB << 16 * GiB << "16.00 GB (Usable 16.00 GB)";
    // 16384 MiB - 400 MiB = 15984 MiB, and 15984 / 1024 = 15.609, shown as 15.61. The "GB" in the
    // text is therefore 2^30 bytes.
    QTest::newRow("16 GiB, 400 MiB reserved") << 16 * MiB << 16 * GiB - 400 * MiB << "16.00 GB (Usable 15.61 GB)";
    QTest::newRow("odd amounts") << qint64(8 * MiB + 512 * 1024) << 7 * GiB + 3 * GiB / 4 << "8.50 GB (Usable 7.75 GB)";
    // -1 stands for an unknown amount and shows as 0.00, without affecting the other figure.
    QTest::newRow("installed unknown") << qint64(-1) << 16 * GiB - 400 * MiB << "0.00 GB (Usable 15.61 GB)";
    QTest::newRow("usable unknown") << 16 * MiB << qint64(-1) << "16.00 GB (Usable 0.00 GB)";
    QTest::newRow("both unknown") << qint64(-1) << qint64(-1) << "0.00 GB (Usable 0.00 GB)";
    // There is no larger unit: 1 TiB stays 1024.00 GB.
    QTest::newRow("1 TiB") << 1024 * MiB << 1024 * GiB << "1024.00 GB (Usable 1024.00 GB)";
}

void TestDialogAbout::formatMemory()
{
    QFETCH(qint64, installedKiB);
    QFETCH(qint64, usableBytes);
    QFETCH(QString, expected);
    QCOMPARE(aboutformat::formatMemory(installedKiB, usableBytes), expected);
}

void TestDialogAbout::languageStandard_data()
{
    QTest::addColumn<long>("cplusplus");
    QTest::addColumn<QString>("expected");
    QTest::newRow("C++98") << 199711L << "C++98";
    QTest::newRow("C++11") << 201103L << "C++11";
    QTest::newRow("C++14") << 201402L << "C++14";
    QTest::newRow("C++17") << 201703L << "C++17";
    // A value between two standards takes the lower one: 201709 is past 201703 but short of
    // 202002, so it still counts as C++17.
    QTest::newRow("C++20 draft") << 201709L << "C++17";
    QTest::newRow("C++20") << 202002L << "C++20";
    QTest::newRow("C++23") << 202302L << "C++23";
}

void TestDialogAbout::languageStandard()
{
    QFETCH(long, cplusplus);
    QFETCH(QString, expected);
    QCOMPARE(aboutformat::languageStandard(cplusplus), expected);
}

// The values systemd computes for the same application identifier
// (systemd-id128 machine-id --app-specific=ee30fded88804008a26c8247a46e691a
// on a machine of that machine-id).
void TestDialogAbout::applicationMachineId_data()
{
    QTest::addColumn<QByteArray>("machineId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("machine-id") << QByteArray("3d1219c7c4c5404aaa1f6d2a48adfda4") << "2e7779f8924248c8915c1acdaab255ef";
    QTest::newRow("another") << QByteArray("0123456789abcdef0123456789abcdef") << "e64cc02d37064beb9ea881e08b13eefc";
    QTest::newRow("zeros") << QByteArray("00000000000000000000000000000000") << "2286805fc3c34dbf915f1df8b740aaef";
    // The length is given explicitly, since the constructor would otherwise stop at the first zero
    // byte. 32 digits and 2 zero bytes make 34, and neither the case nor the trailing bytes may
    // change the result.
    QTest::newRow("upper case, zero bytes after it")
        << QByteArray("3D1219C7C4C5404AAA1F6D2A48ADFDA4\0\0", 34) << "2e7779f8924248c8915c1acdaab255ef";
    // The hyphens are ignored, so the same digits give the same identifier as in the first row.
    QTest::newRow("Windows' MachineGuid") << QByteArray("3d1219c7-c4c5-404a-aa1f-6d2a48adfda4")
                                          << "2e7779f8924248c8915c1acdaab255ef";
    // Input without 32 hexadecimal digits gives an empty result: here nothing at all, then 30
    // digits, then 32 characters of which the last two are not digits.
    QTest::newRow("none") << QByteArray() << QString();
    QTest::newRow("too short") << QByteArray("3d1219c7c4c5404aaa1f6d2a48adfd") << QString();
    QTest::newRow("not hexadecimal") << QByteArray("3d1219c7c4c5404aaa1f6d2a48adfdxx") << QString();
}

void TestDialogAbout::applicationMachineId()
{
    QFETCH(QByteArray, machineId);
    QFETCH(QString, expected);
    QCOMPARE(aboutformat::applicationMachineId(machineId), expected);
}

// Returns the widget of a row whether it sits beside a label or spans both columns, and nullptr if
// the row has neither.
QWidget *TestDialogAbout::field(QFormLayout *form, int row)
{
    QLayoutItem *item = form->itemAt(row, QFormLayout::FieldRole);
    if (!item)
        item = form->itemAt(row, QFormLayout::SpanningRole);
    return item ? item->widget() : nullptr;
}

QString TestDialogAbout::fieldText(QFormLayout *form, int row)
{
    // The cast yields nullptr for a missing widget as well as for one that is no label, so both
    // read as empty text and fail a comparison with a non-empty value.
    auto *label = qobject_cast<QLabel *>(field(form, row));
    return label ? label->text() : QString();
}

void TestDialogAbout::rows()
{
    QtDialogAbout dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("QtDialogAbout"));
    auto *form = qobject_cast<QFormLayout *>(dialog.layout());
    QVERIFY(form);
    QCOMPARE(form->sizeConstraint(), QLayout::SetFixedSize);
    QCOMPARE(form->rowCount(), 13);

    // One entry per row, top to bottom. An empty entry means that the row has no label and its
    // widget spans the form, which the loop checks both ways.
    const QStringList rowLabels = {
        QString(), QString(), QString(),
        QStringLiteral("Host name:"), QStringLiteral("Machine ID:"), QStringLiteral("CPU:"),
        QStringLiteral("Logical processors:"), QStringLiteral("RAM:"), QStringLiteral("System:"),
        QStringLiteral("Compiled with "),
        QString(), QString(), QString(),
    };
    for (int row = 0; row < rowLabels.size(); ++row) {
        QLayoutItem *labelItem = form->itemAt(row, QFormLayout::LabelRole);
        const QString text = labelItem ? qobject_cast<QLabel *>(labelItem->widget())->text() : QString();
        QCOMPARE(text, rowLabels.at(row));
        QCOMPARE(form->itemAt(row, QFormLayout::SpanningRole) != nullptr, rowLabels.at(row).isEmpty());
    }

    QVERIFY(qobject_cast<QtLabelHttp *>(field(form, 0)));
    const QString build = fieldText(form, 1);
    QVERIFY2(build.startsWith(QLatin1String("Build on ")), qPrintable(build));
    // "Build on " is 9 characters long, so the rest is the date alone. It follows the default
    // locale, unlike the fixed one of the buildDate table.
    QCOMPARE(build.mid(9), aboutformat::buildDate(aboutformat::compiledDate(), QLocale()));
    QVERIFY(qobject_cast<QtFrameSeparator *>(field(form, 2)));
    QCOMPARE(fieldText(form, 3), QSysInfo::machineHostName());
    // Never the system's identifier itself, the same every time.
    const QString machineId = fieldText(form, 4);
    QCOMPARE(machineId, aboutformat::applicationMachineId(QSysInfo::machineUniqueId()));
    // Every string contains the empty string, so a machine without an identifier would fail the
    // first condition; the second lets it pass. Reading through constData() ends at the first zero
    // byte, which drops any that trail the identifier.
    QVERIFY(!machineId.contains(QString::fromLatin1(QSysInfo::machineUniqueId().constData()), Qt::CaseInsensitive)
            || QSysInfo::machineUniqueId().isEmpty());
    const QString cpu = fieldText(form, 5);
    QVERIFY2(cpu.startsWith(platform::processorBrand() + QLatin1Char(' ')), qPrintable(cpu));
    // Clock and memory differ between machines, so only their format is checked here; the numbers
    // are covered by the formatClock and formatMemory tables.
    QVERIFY2(QRegularExpression(QStringLiteral(" [0-9]+\\.[0-9]{2} GHz$")).match(cpu).hasMatch(), qPrintable(cpu));
    QCOMPARE(fieldText(form, 6), QLocale().toString(QThread::idealThreadCount()));
    const QString ram = fieldText(form, 7);
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]{2} GB \\(Usable [0-9]+\\.[0-9]{2} GB\\)$")).match(ram).hasMatch(),
             qPrintable(ram));
    QCOMPARE(fieldText(form, 8), QSysInfo::prettyProductName());
    // The row names the standard this very program was compiled with.
    QCOMPARE(fieldText(form, 9), aboutformat::languageStandard(__cplusplus));
    QVERIFY(qobject_cast<QtFrameSeparator *>(field(form, 10)));
    QVERIFY(qobject_cast<QtLabelHttp *>(field(form, 11)));
    QVERIFY(qobject_cast<QDialogButtonBox *>(field(form, 12)));

    // Apart from the two links the rows are plain labels.
    for (int row : {1, 3, 4, 5, 6, 7, 8, 9})
        QCOMPARE(field(form, row)->metaObject(), &QLabel::staticMetaObject);
}

void TestDialogAbout::links()
{
    QtDialogAbout dialog;
    const auto links = dialog.findChildren<QtLabelHttp *>();
    QCOMPARE(links.size(), 2);
    // The anchors make the whole text a single https link, with nothing before or after it.
    const QRegularExpression link(QStringLiteral("^<a href=\"https://[^\"]+\">.+</a>$"));
    for (QtLabelHttp *label : links) {
        QVERIFY2(link.match(label->text()).hasMatch(), qPrintable(label->text()));
        QCOMPARE(label->alignment(), Qt::AlignCenter);
    }
    QVERIFY(links.at(0)->text().contains(QLatin1String("the Korvanel authors")));
    QVERIFY(QRegularExpression(QStringLiteral("\\([^)]+\\)</a>$")).match(links.at(1)->text()).hasMatch());

    // The credits come before the quotation in the keyboard focus order.
    QWidget *next = dialog.nextInFocusChain();
    // The focus chain is a ring, so coming back to the dialog ends the walk even if neither link
    // is in it; the comparison below then fails instead of the loop running forever.
    while (next != links.at(0) && next != links.at(1) && next != &dialog)
        next = next->nextInFocusChain();
    QCOMPARE(next, links.at(0));
}

void TestDialogAbout::buttons()
{
    QtDialogAbout dialog;
    auto *box = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(box);
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Close);
    const QList<QAbstractButton *> actions = box->buttons();
    QCOMPARE(actions.size(), 2);
    QAbstractButton *aboutQt = nullptr;
    for (QAbstractButton *button : actions) {
        // The button has no text to search for, so its role identifies it; the Close button has a
        // different role.
        if (box->buttonRole(button) == QDialogButtonBox::ActionRole)
            aboutQt = button;
    }
    QVERIFY(aboutQt);
    QVERIFY(aboutQt->text().isEmpty());
    QVERIFY(!aboutQt->icon().isNull());
    // An icon made from an unreadable file name is not null, so only the list of sizes shows that
    // there is an image to draw.
    QVERIFY(!aboutQt->icon().availableSizes().isEmpty());
}

// The class with Q_OBJECT is defined in this source and not in a header, so the moc output has to
// be included below it.
KORVANEL_TEST_MAIN(TestDialogAbout)
#include "tst_qtdialogabout.moc"
