#include "RandomText.h"
#include "base/NameOrder.h"

#include <QRandomGenerator>
#include <QTest>

namespace
{
int Sign(int value)
{
    return (value > 0) - (value < 0);
}
} // namespace

class TestNameOrder : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void ordersAsTheCollator_data();
    void ordersAsTheCollator();
};

void TestNameOrder::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestNameOrder::ordersAsTheCollator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("collatedAs");
    QTest::newRow("C") << "C"
                       << "en_US";
    // Czech joins "ch", Danish "aa", Estonian puts 'z' after 's', Swedish 'ä' after 'z'.
    for (const char* locale : {"en_US", "de_DE", "fr_FR", "cs_CZ", "da_DK", "et_EE", "sv_SE"})
        QTest::newRow(locale) << locale << locale;
}

// Short texts from a small pool, plain characters and others, so that equal prefixes, numbers
// and the letters some languages join or move come up often; the table and the keys must agree.
void TestNameOrder::ordersAsTheCollator()
{
    QFETCH(QString, locale);
    QFETCH(QString, collatedAs);
    QLocale::setDefault(QLocale(locale));
    const CNameOrder order;
    QCollator collator{QLocale(collatedAs)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    const QStringList pool = {"a", "A", "c",  "h", "s",  "t", "z", "Z", "v",      "w",
                              "0", "7", "10", "9", "00", " ", "-", ".", "(",      "_",
                              "@", "~", "ä",  "Ö", "é",  "ß", "æ", "ı", "o\u0308"};
    QRandomGenerator random(1234);
    for (int i = 0; i < 5000; ++i)
    {
        const QString left = RandomText(random, pool);
        const QString right = RandomText(random, pool);
        QCOMPARE(Sign(order.Compare(left, right)),
                 Sign(collator.sortKey(left).compare(collator.sortKey(right))));
    }
}

QTEST_APPLESS_MAIN(TestNameOrder)
#include "tst_nameorder.moc"
