#include "SyncModel.h"

#include <QHashSeed>
#include <QTest>

#include <ctime>

// Checks the sync against an oracle on random runs: two machines and a phone change tasks, lists
// and calendars, sync, and meet lost answers, crashes, races, refusals and a server that
// restarts. A run that breaks a rule is shrunk to the fewest steps that still break it, and
// printed as a list of steps with its seed. MODEL_RUNS=N runs N seeds from MODEL_FIRST (1 unless
// set), MODEL_SEED=S the one seed, MODEL_SHRINK=N caps the replays that shrinking takes in all.
class TestSyncModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keepsEveryRule_data();
    void keepsEveryRule();
};

namespace
{
// Enough steps for changes on every side to meet, few enough to shrink quickly.
constexpr int StepsPerRun = 30;
// As many runs as the sanitized build finishes in about two minutes on two cores.
constexpr int DefaultRuns = 12;
constexpr int DefaultShrinkReplays = 40;

int Setting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The rule a violation breaks, the words before its colon.
QString RuleOf(const QString& violation)
{
    return violation.section(QLatin1Char(':'), 0, 0);
}

// One run of the seed's server on the steps; its first violation, or nothing.
QString Replay(quint64 seed, const QVector<CModelStep>& steps)
{
    CSyncModel model(seed, CSyncModel::QuirksOf(seed), CSyncModel::ReadOnlyListOf(seed));
    model.Replay(steps);
    return model.Violations().value(0);
}

// Leaves out ever smaller runs of steps while the rest still breaks the same rule. The replays
// are shared by every failing seed of the program's run, so one that fails on most seeds still
// ends in time; the failures past them are shown unshrunk.
QVector<CModelStep> Shrink(quint64 seed, QVector<CModelStep> steps, const QString& rule)
{
    static int replays = Setting("MODEL_SHRINK", DefaultShrinkReplays);
    for (qsizetype chunk = steps.size() / 2; chunk >= 1 && replays > 0; chunk /= 2)
    {
        for (qsizetype from = 0; from < steps.size() && replays > 0; --replays)
        {
            QVector<CModelStep> fewer = steps;
            fewer.remove(from, std::min(chunk, steps.size() - from));
            if (RuleOf(Replay(seed, fewer)) == rule)
                steps = fewer;
            else
                from += chunk;
        }
    }
    return steps;
}

QString Report(quint64 seed, const QVector<CModelStep>& steps, int ran, const QString& violation)
{
    QStringList lines = {QStringLiteral("seed %1 (%2): %3 steps, shrunk to %4:")
                             .arg(seed)
                             .arg(CSyncModel::OptionsText(CSyncModel::QuirksOf(seed),
                                                          CSyncModel::ReadOnlyListOf(seed)))
                             .arg(ran)
                             .arg(steps.size())};
    for (qsizetype index = 0; index < steps.size(); ++index)
        lines.append(QStringLiteral("  %1. %2").arg(index + 1).arg(steps[index].Text()));
    lines.append(QStringLiteral("  then every side syncs twice"));
    lines.append(QStringLiteral("breaks %1").arg(violation));
    return lines.join(QLatin1Char('\n'));
}
} // namespace

void TestSyncModel::initTestCase()
{
    qRegisterMetaType<CSyncOutcome>();
    qputenv("TZ", "UTC0");
    tzset();
    // A replay takes the same turns as the run it shrinks.
    QHashSeed::setDeterministicGlobalSeed();
}

void TestSyncModel::keepsEveryRule_data()
{
    QTest::addColumn<quint64>("seed");

    const int only = Setting("MODEL_SEED", 0);
    const int first = only > 0 ? only : Setting("MODEL_FIRST", 1);
    const int last = only > 0 ? only : first + Setting("MODEL_RUNS", DefaultRuns) - 1;
    for (int seed = first; seed <= last; ++seed)
        QTest::addRow("seed %d", seed) << quint64(seed);
}

void TestSyncModel::keepsEveryRule()
{
    QFETCH(quint64, seed);

    CSyncModel model(seed, CSyncModel::QuirksOf(seed), CSyncModel::ReadOnlyListOf(seed));
    model.Explore(StepsPerRun);
    if (model.Violations().isEmpty())
        return;
    const QString rule = RuleOf(model.Violations().first());
    const QVector<CModelStep> shortest = Shrink(seed, model.Steps(), rule);
    const QString violation = Replay(seed, shortest);
    QFAIL(qPrintable(Report(seed, shortest, int(model.Steps().size()),
                            RuleOf(violation) == rule ? violation : model.Violations().first())));
}

int main(int argc, char** argv)
{
    // Many seeds, and shrinking those that fail, outlast Qt Test's five minutes a function.
    qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    QCoreApplication app(argc, argv);
    TestSyncModel test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_syncmodel.moc"
