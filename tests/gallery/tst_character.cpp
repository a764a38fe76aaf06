// The gallery records: the base record's ownership of its picture and its
// UTF-8 texts, and every entry of the table as the gallery builds it.

#include "testmain.h"

#include "charactertable.h"
#include "qtcharacter.h"
#include "qtcharacterentries.h"

#include <QUrl>

class TestCharacter : public QObject
{
    Q_OBJECT

    QObject m_owner;                    // parent of the entries under test
    QVector<QtCharacter *> m_entries;   // in table order

private slots:
    void initTestCase()
    {
        m_entries = createCharacterEntries(&m_owner);
        QCOMPARE(std::size_t(m_entries.size()), characterCount);
    }

    void freshRecordIsEmpty()
    {
        QtCharacter record;
        QCOMPARE(record.objectName(), QStringLiteral("QtCharacter"));
        QVERIFY(record.name().isEmpty());
        QVERIFY(record.description().isEmpty());
        QVERIFY(record.url().isEmpty());
        QCOMPARE(record.image(), nullptr);
    }

    // Whether the picture is given decoded or as its file, decoded when
    // first asked for, a missing one is a null image.
    void missingPictureGivesNullImage_data()
    {
        QTest::addColumn<bool>("asFile");
        QTest::newRow("decoded") << false;
        QTest::newRow("file") << true;
    }

    void missingPictureGivesNullImage()
    {
        QFETCH(bool, asFile);
        const QString missing = QStringLiteral(":/image/characternosuchentry.png");
        QtCharacter record;
        record.setDescription(QStringLiteral("Lost its picture."));
        if (asFile)
            record.setImageFile(missing);
        else
            record.setImage(QImage(missing));
        record.setUrl(QStringLiteral("https://example.org/lost"));
        record.setName(QStringLiteral("Lost"));

        QVERIFY(record.image() != nullptr);
        QVERIFY(record.image()->isNull());
        QCOMPARE(record.name(), QStringLiteral("Lost"));
        QCOMPARE(record.description(), QStringLiteral("Lost its picture."));
        QCOMPARE(record.url(), QStringLiteral("https://example.org/lost"));
    }

    void secondImageReplacesFirst()
    {
        QImage first(8, 8, QImage::Format_RGB32);
        first.fill(Qt::red);
        QImage second(4, 2, QImage::Format_RGB32);
        second.fill(Qt::blue);

        QtCharacter record;
        record.setImage(first);
        // The record's copy shares the pixels of the original.
        QVERIFY(!first.isDetached());
        QCOMPARE(record.image()->constBits(), first.constBits());

        record.setImage(second);
        // The copy of the first picture is gone: nothing shares it any more.
        QVERIFY(first.isDetached());
        QCOMPARE(*record.image(), second);
        QCOMPARE(record.image()->constBits(), second.constBits());

        // A file replaces a decoded picture and the other way round.
        const QString duck = QStringLiteral(":/image/characterduck.png");
        record.setImageFile(duck);
        QVERIFY(second.isDetached());
        QCOMPARE(*record.image(), QImage(duck));
        record.setImage(first);
        QCOMPARE(record.image()->constBits(), first.constBits());
    }

    void utf8TextsSurvive()
    {
        QtCharacter record;
        // "Renée" and "it’s – done" written as UTF-8 bytes, as the table does.
        record.setName(QString::fromUtf8("Ren\xC3\xA9" "e"));
        record.setDescription(QString::fromUtf8("it\xE2\x80\x99s \xE2\x80\x93 done"));

        QCOMPARE(record.name().size(), 5);
        QCOMPARE(record.name().at(3), QChar(0x00E9));
        QCOMPARE(record.description().at(2), QChar(0x2019));
        QCOMPARE(record.description().at(5), QChar(0x2013));
    }

    void entry_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < characterCount; ++i)
            QTest::newRow(characterTable[i].key) << int(i);
    }

    void entry()
    {
        QFETCH(int, index);
        const CharacterData &row = characterTable[index];
        const QtCharacter *entry = m_entries.at(index);
        const QString key = QString::fromLatin1(row.key);

        // Its own class, named after its key, and the object name to match.
        QCOMPARE(QString::fromLatin1(entry->metaObject()->className()), QStringLiteral("QtCharacter") + key);
        QCOMPARE(entry->objectName(), QString::fromLatin1(entry->metaObject()->className()));
        QCOMPARE(entry->parent(), &m_owner);

        // The texts of its row, read as UTF-8, and within the gallery's rules.
        QCOMPARE(entry->name(), QString::fromUtf8(row.name));
        QCOMPARE(entry->description(), QString::fromUtf8(row.description));
        QCOMPARE(entry->url(), QString::fromUtf8(row.url));
        QVERIFY(!entry->name().isEmpty());
        QVERIFY2(entry->description().size() < 250, qPrintable(QString::number(entry->description().size())));
        for (const QString &text : {entry->name(), entry->description()}) {
            QVERIFY2(!text.contains(QLatin1Char('<')), qPrintable(text));
            QVERIFY2(!text.contains(QLatin1Char('&')), qPrintable(text));
        }

        const QUrl url(entry->url(), QUrl::StrictMode);
        QVERIFY2(url.isValid(), qPrintable(url.errorString()));
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QVERIFY(!url.host().isEmpty());

        // The picture of the lower-case key, decoded: landscape and opaque.
        QVERIFY(entry->image() != nullptr);
        QVERIFY(!entry->image()->isNull());
        QCOMPARE(*entry->image(), QImage(QStringLiteral(":/image/character") + key.toLower() + QStringLiteral(".png")));
        QVERIFY(entry->image()->width() > entry->image()->height());
        QVERIFY(!entry->image()->hasAlphaChannel());
    }
};

KORVANEL_TEST_MAIN(TestCharacter)
#include "tst_character.moc"
