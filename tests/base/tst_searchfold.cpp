/*
 * Tests folding text for search: FoldForSearch lowers case, strips accents whether precomposed or
 * given as a separate mark, and expands ligatures and full-width letters. Its second overload also
 * records one origin per folded character. FindFoldedMatches takes a filter that has already been
 * folded and reports each match as a (start, length) span over the original, unfolded text.
 */
#include "base/SearchFold.h"

#include <QTest>

using Spans = QList<std::pair<qsizetype, qsizetype>>;

class TestSearchFold : public QObject
{
    Q_OBJECT

private slots:
    void foldsAccentsAndCase_data();
    void foldsAccentsAndCase();
    void matchesAreFoundOnTheText_data();
    void matchesAreFoundOnTheText();
};

void TestSearchFold::foldsAccentsAndCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");

    QTest::newRow("plain ASCII") << "Buy MILK, 2x"
                                 << "buy milk, 2x";
    QTest::newRow("precomposed accent") << u"Caf\u00E9"_qs << "cafe";
    QTest::newRow("accent as its own character") << u"Cafe\u0301"_qs << "cafe";
    QTest::newRow("upper case umlaut") << u"\u00DCBER"_qs << "uber";
    QTest::newRow("ligature") << u"\uFB01le"_qs << "file";
    QTest::newRow("full-width letters") << u"\uFF21\uFF42"_qs << "ab";
    // Greek loses its tonos and is lowered. A letter outside the first plane, a surrogate pair,
    // folds to its lower-case pair.
    QTest::newRow("Greek with accent")
        << u"\u0386\u03B8\u03AE\u03BD\u03B1"_qs << u"\u03B1\u03B8\u03B7\u03BD\u03B1"_qs;
    QTest::newRow("letter beyond the first plane") << u"\U00010400"_qs << u"\U00010428"_qs;
    QTest::newRow("empty") << ""
                           << "";
}

// The overload that fills origins must give the same text, with exactly one origin per folded
// unit. A ligature that becomes two letters therefore adds an entry.
void TestSearchFold::foldsAccentsAndCase()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);

    QCOMPARE(FoldForSearch(text), folded);
    QList<qsizetype> origins;
    QCOMPARE(FoldForSearch(text, origins), folded);
    QCOMPARE(origins.size(), folded.size());
}

void TestSearchFold::matchesAreFoundOnTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<Spans>("spans");

    QTest::newRow("accent in the text") << u"Caf\u00E9 au lait"_qs << "cafe" << Spans{{0, 4}};
    QTest::newRow("accent in the filter") << "Cafe" << u"CAF\u00C9"_qs << Spans{{0, 4}};
    QTest::newRow("mark of its own kept with its letter")
        << u"a cafe\u0301!"_qs << "cafe" << Spans{{2, 5}};
    QTest::newRow("each match") << "Tea, then TEA"
                                << "tea" << Spans{{0, 3}, {10, 3}};
    QTest::newRow("ligature found by its letters") << u"the \uFB01le"_qs << "file" << Spans{{4, 3}};
    QTest::newRow("after a pair") << u"\U0001F600 Ab"_qs << "ab" << Spans{{3, 2}};
    QTest::newRow("none") << "Groceries"
                          << "tea" << Spans{};
    QTest::newRow("empty filter") << "Groceries"
                                  << "" << Spans{};
}

void TestSearchFold::matchesAreFoundOnTheText()
{
    QFETCH(QString, text);
    QFETCH(QString, filter);
    QFETCH(Spans, spans);

    QCOMPARE(FindFoldedMatches(text, FoldForSearch(filter)), spans);
}

// Runs the slots without any application object.
QTEST_APPLESS_MAIN(TestSearchFold)
#include "tst_searchfold.moc"
