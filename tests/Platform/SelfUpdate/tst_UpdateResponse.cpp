#include "Platform/SelfUpdate/UpdateResponse.h"

#include <QTest>

class UpdateResponseTest : public QObject {
    Q_OBJECT

private slots:
    void firstCallCountsAcrossCopies()
    {
        QList<int> answers;
        int fallbacks = 0;
        {
            const UpdateResponse<int> response([&](int value) { answers << value; }, [&] { ++fallbacks; });
            const UpdateResponse<int> copy = response;
            QVERIFY(copy.isPending());
            copy(1);
            QVERIFY(!response.isPending());
            response(2);
            copy(3);
        }
        QCOMPARE(answers, QList<int> {1});
        QCOMPARE(fallbacks, 0);
    }

    void droppedUnansweredRunsFallbackOnce()
    {
        int answers = 0;
        int fallbacks = 0;
        {
            UpdateResponse<> response([&] { ++answers; }, [&] { ++fallbacks; });
            UpdateResponse<> copy = response;
            response = UpdateResponse<>();
            QCOMPARE(fallbacks, 0); // a copy still holds it
        }
        QCOMPARE(fallbacks, 1);
        QCOMPARE(answers, 0);
    }

    void emptyResponseDoesNothing()
    {
        const UpdateResponse<int> empty;
        QVERIFY(!empty.isPending());
        empty(4);
    }
};

QTEST_GUILESS_MAIN(UpdateResponseTest)
#include "tst_UpdateResponse.moc"
