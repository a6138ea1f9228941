#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Text as a search compares it: letters without their accents and without case, so "cafe" finds
// "Café" and "ÜBER" finds "über". Ligatures and other compatibility forms become their plain
// letters, so a folded text may be longer or shorter than the text it came from.
QString FoldForSearch(QStringView text);

// The same, with the index in the text that each folded character came from, so a match in the
// folded text can be shown on the text itself.
QString FoldForSearch(QStringView text, QList<qsizetype>& origins);

// Where the folded filter occurs in the text, as (start, length) pairs in the text's own indexes,
// in order and without overlap.
QList<std::pair<qsizetype, qsizetype>> FindFoldedMatches(QStringView text,
                                                         const QString& foldedFilter);
