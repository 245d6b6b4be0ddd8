// SPDX-License-Identifier: MIT
#include "check/prize_amount.h"

#include <QTest>

#include <optional>

// Data-driven checks of prizeAmountYen, which reads a yen amount out of a prize name, and of
// yenText, which formats yen with thousands separators.
class PrizeAmountTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheAmount_data();
    void readsTheAmount();
    void namesWithoutAnAmount_data();
    void namesWithoutAnAmount();
    void yenWithThousandsSeparators_data();
    void yenWithThousandsSeparators();
};

void PrizeAmountTest::readsTheAmount_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("yen");

    QTest::newRow("oku") << "一等7億円" << qint64(700'000'000);
    // Worked case: 1億 is 100,000,000 and 5000万 is 5000 × 10,000 = 50,000,000, so the two groups
    // sum to 150,000,000; rows 28 and 29 write the same amount with a comma and with 千.
    QTest::newRow("oku and man") << "前後1億5000万円" << qint64(150'000'000);
    QTest::newRow("oku and man with a thousands comma") << "前後1億5,000万円" << qint64(150'000'000);
    QTest::newRow("oku and 千万") << "前後1億5千万円" << qint64(150'000'000);
    QTest::newRow("man") << "組違10万円" << qint64(100'000);
    QTest::newRow("man with a comma") << "二等1,000万円" << qint64(10'000'000);
    QTest::newRow("yen") << "六等3000円" << qint64(3'000);
    QTest::newRow("yen with a comma") << "六等3,000円" << qint64(3'000);
    QTest::newRow("hundreds") << "七等300円" << qint64(300);
    QTest::newRow("man and yen") << "ハロウィン賞1万5000円" << qint64(15'000);
    QTest::newRow("千 before 円") << "五等3千円" << qint64(3'000);
    // The class digit in "1等" is not part of the amount, so only the 300 before 円 counts.
    QTest::newRow("the class a digit") << "1等300円" << qint64(300);
    QTest::newRow("the amount alone") << "300円" << qint64(300);
    QTest::newRow("full-width digits") << "六等３０００円" << qint64(3'000);
    QTest::newRow("full-width digits and comma") << "１等５，０００万円" << qint64(50'000'000);
    QTest::newRow("a named prize") << "ハロウィン賞1万円" << qint64(10'000);
    QTest::newRow("a draw's largest, ten oku") << "1等・前後賞合わせて10億円" << qint64(1'000'000'000);
}

void PrizeAmountTest::readsTheAmount()
{
    QFETCH(QString, name);
    QFETCH(qint64, yen);

    // Wrapping the expected value in an optional fails the row both on a wrong number and on an
    // empty result.
    QCOMPARE(prizeAmountYen(name), std::optional<qint64>(yen));
}

void PrizeAmountTest::namesWithoutAnAmount_data()
{
    QTest::addColumn<QString>("name");

    // Every row here must give no amount: no digit before 円, text after 円, units out of order or
    // repeated, misplaced commas, or a value too large.
    QTest::newRow("a class alone") << "七等";
    QTest::newRow("a prize in kind") << "三等お年玉切手シート";
    QTest::newRow("something after 円") << "七等300円分";
    QTest::newRow("units without a digit") << "一等百万円";
    QTest::newRow("円 alone") << "一等円";
    QTest::newRow("円 in a name without digits") << "記念円";
    QTest::newRow("empty") << "";
    QTest::newRow("units out of order") << "一等5万1億円";
    QTest::newRow("a unit twice") << "一等1万2万円";
    QTest::newRow("千 twice in a group") << "一等1千2千円";
    QTest::newRow("a comma at the start of the amount") << "一等,000円";
    QTest::newRow("two commas") << "一等1,,000円";
    QTest::newRow("a comma before a unit") << "一等1,万円";
    // 99,999,999,999 × 100,000,000 is about 1.0e19, beyond the qint64 maximum of about 9.22e18, so
    // the result is empty rather than a wrapped number.
    QTest::newRow("beyond any prize") << "一等99999999999億円";
    // Twenty nines, about 1e20, overflow qint64 even without a unit.
    QTest::newRow("digits beyond any prize") << "一等99999999999999999999円";
}

void PrizeAmountTest::namesWithoutAnAmount()
{
    QFETCH(QString, name);

    QCOMPARE(prizeAmountYen(name), std::nullopt);
}

void PrizeAmountTest::yenWithThousandsSeparators_data()
{
    QTest::addColumn<qint64>("yen");
    QTest::addColumn<QString>("text");

    // Zero and three-digit values get no separator, and 700150300 is grouped in threes from the
    // right.
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("three digits") << qint64(300) << "300";
    QTest::newRow("four digits") << qint64(3'000) << "3,000";
    QTest::newRow("nine digits") << qint64(700'150'300) << "700,150,300";
}

void PrizeAmountTest::yenWithThousandsSeparators()
{
    QFETCH(qint64, yen);
    QFETCH(QString, text);

    QCOMPARE(yenText(yen), text);
}

QTEST_APPLESS_MAIN(PrizeAmountTest)
#include "prize_amount_test.moc"
