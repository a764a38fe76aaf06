// The moments every view's crawl shares: the first crawl to take a step of
// a cycle marks it, every other takes that mark, and only the latest
// cycle's marks count. No display needed.

#include "sequencemarks.h"

#include <QtTest>

#include <memory>

// One call of take(): a crawl in cycle `cycle` takes `step` at `now`, and
// gets `at`, marked by this call or not.
struct Call
{
    int cycle;
    SequenceMarks::Step step;
    qint64 now;
    qint64 at;
    bool first;
};
Q_DECLARE_METATYPE(QVector<Call>)

class TestSequenceMarks : public QObject
{
    Q_OBJECT

private slots:
    void take_data()
    {
        QTest::addColumn<QVector<Call>>("calls");
        using S = SequenceMarks;
        QTest::newRow("one view: each step marked when taken")
            << QVector<Call>{{0, S::LogoStart, 9000, 9000, true},
                             {0, S::TextStart, 15000, 15000, true},
                             {0, S::NextIntro, 115000, 115000, true},
                             {1, S::LogoStart, 124000, 124000, true}};
        QTest::newRow("a second view, late, takes the first one's moments")
            << QVector<Call>{{0, S::LogoStart, 9000, 9000, true},
                             {0, S::LogoStart, 9040, 9000, false},
                             {0, S::TextStart, 15010, 15010, true},
                             {0, S::TextStart, 15900, 15010, false}};
        QTest::newRow("a view a cycle behind takes its own moments")
            << QVector<Call>{{1, S::LogoStart, 124000, 124000, true},
                             {0, S::NextIntro, 124100, 124100, false},
                             {0, S::NextIntro, 124200, 124200, false},
                             {1, S::LogoStart, 124300, 124000, false}};
        QTest::newRow("a new cycle forgets the last one's marks")
            << QVector<Call>{{0, S::LogoStart, 9000, 9000, true},
                             {0, S::TextStart, 15000, 15000, true},
                             {1, S::TextStart, 131000, 131000, true},
                             {1, S::LogoStart, 132000, 132000, true}};
        QTest::newRow("a step taken twice by one view gives the same moment")
            << QVector<Call>{{0, S::NextIntro, 115000, 115000, true}, {0, S::NextIntro, 115500, 115000, false}};
        QTest::newRow("after thirty days")
            << QVector<Call>{{22000, S::LogoStart, 2592009000LL, 2592009000LL, true},
                             {22000, S::LogoStart, 2592009040LL, 2592009000LL, false}};
    }

    void take()
    {
        QFETCH(QVector<Call>, calls);
        SequenceMarks marks;
        for (int i = 0; i < calls.size(); ++i) {
            const Call &call = calls.at(i);
            const SequenceMarks::Mark mark = marks.take(call.cycle, call.step, call.now);
            QVERIFY2(mark.at == call.at && mark.first == call.first,
                     qPrintable(QStringLiteral("call %1: %2 ms, %3").arg(i).arg(mark.at).arg(mark.first ? "first" : "not first")));
        }
    }

    // The crawls alive together share one set of marks; once the last
    // lets go, the next crawl starts afresh.
    void sharedWhileHeld()
    {
        std::shared_ptr<SequenceMarks> a = SequenceMarks::shared();
        std::shared_ptr<SequenceMarks> b = SequenceMarks::shared();
        QCOMPARE(a, b);
        a->take(0, SequenceMarks::LogoStart, 9000);
        QCOMPARE(b->take(0, SequenceMarks::LogoStart, 9500).at, qint64(9000));
        a.reset();
        b.reset();
        std::shared_ptr<SequenceMarks> c = SequenceMarks::shared();
        const SequenceMarks::Mark fresh = c->take(0, SequenceMarks::LogoStart, 9500);
        QCOMPARE(fresh.at, qint64(9500));
        QVERIFY(fresh.first);
    }
};

QTEST_GUILESS_MAIN(TestSequenceMarks)
#include "tst_sequencemarks.moc"
