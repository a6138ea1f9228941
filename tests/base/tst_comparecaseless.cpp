/*
 * Checks that CompareCaseless orders strings exactly as Qt's case-insensitive QString::compare
 * does. It tries hand-picked pairs in both orders, then 20000 random pairs built from a pool of
 * tricky characters. Results are compared as signs, so CompareCaseless must return exactly -1, 0
 * or 1.
 */
#include "RandomText.h"
#include "base/CompareCaseless.h"

#include <QRandomGenerator>
#include <QTest>

namespace
{
// QString::compare promises only the sign of its result, so it is reduced to -1, 0 or 1 before the
// exact comparison with CompareCaseless.
int QtSign(const QString& left, const QString& right)
{
    const int result = QString::compare(left, right, Qt::CaseInsensitive);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}
} // namespace

class TestCompareCaseless : public QObject
{
    Q_OBJECT

private slots:
    void ordersAsTheToolkit_data();
    void ordersAsTheToolkit();
    void ordersRandomTextsAsTheToolkit();
};

void TestCompareCaseless::ordersAsTheToolkit_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");

    QTest::newRow("equal but for case") << "Buy Milk"
                                        << "buy milk";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("empty first") << ""
                                 << "a";
    QTest::newRow("prefix") << "Item"
                            << "item 2";
    // Compared character by character, "Item 10" is not ordered by number; the pair only has to
    // agree with Qt.
    QTest::newRow("digits") << "Item 10"
                            << "Item 2";
    // '_' lies between the upper and the lower letters, so folding decides the order.
    QTest::newRow("underscore and letter") << "_x"
                                           << "Ax";
    QTest::newRow("bracket and letter") << "["
                                        << "z";
    // These two differ only in the case of a letter beyond ASCII.
    QTest::newRow("accented letters") << u"\u00C4pfel"_qs << u"\u00E4pfel"_qs;
    QTest::newRow("accent after ASCII") << u"caf\u00E9"_qs << "cafe";
    QTest::newRow("Kelvin sign folds to k") << u"\u212A"_qs << "k";
    QTest::newRow("long s folds to s") << u"Ba\u017F"_qs << "bas";
    // U+1F600 and U+1F601 share their high surrogate, so the difference lies in the second UTF-16
    // unit.
    QTest::newRow("surrogate pair") << u"a\U0001F600"_qs << u"A\U0001F601"_qs;
    // Deseret letters differ in case only in the second half of their pairs.
    QTest::newRow("cased pair") << u"x\U00010400"_qs << u"x\U00010428"_qs;
    // An ASCII letter faces a non-ASCII one at the same place.
    QTest::newRow("ASCII against beyond") << "a" << u"\u00E0"_qs;
}

void TestCompareCaseless::ordersAsTheToolkit()
{
    QFETCH(QString, left);
    QFETCH(QString, right);

    // Both orders are checked so that a result correct only one way round, or not reversed on
    // swapping, fails.
    QCOMPARE(CompareCaseless(left, right), QtSign(left, right));
    QCOMPARE(CompareCaseless(right, left), QtSign(right, left));
}

// Short texts from a small pool of tricky characters, so equal prefixes and every kind of
// difference come up often.
void TestCompareCaseless::ordersRandomTextsAsTheToolkit()
{
    // The pool mixes ASCII punctuation that falls between the upper and lower letters, digits, a
    // space, letters whose folding maps to ASCII (Kelvin sign, long s, dotted capital I), sharp s,
    // a Deseret case pair and an emoji outside the BMP.
    const QStringList pool = {"a",
                              "A",
                              "b",
                              "B",
                              "z",
                              "Z",
                              "_",
                              "[",
                              "@",
                              "`",
                              "{",
                              "0",
                              "9",
                              " ",
                              u"\u00C4"_qs,
                              u"\u00E4"_qs,
                              u"\u00DF"_qs,
                              u"\u212A"_qs,
                              "k",
                              u"\u017F"_qs,
                              "s",
                              u"\u0130"_qs,
                              "i",
                              u"\U00010400"_qs,
                              u"\U00010428"_qs,
                              u"\U0001F600"_qs};
    // A fixed seed makes every run draw the same pairs, so a failure repeats.
    QRandomGenerator random(1234);
    for (int i = 0; i < 20000; ++i)
    {
        const QString left = RandomText(random, pool);
        const QString right = RandomText(random, pool);
        QCOMPARE(CompareCaseless(left, right), QtSign(left, right));
    }
}

QTEST_APPLESS_MAIN(TestCompareCaseless)
#include "tst_comparecaseless.moc"
