#pragma once

// Texts a user may type, paste or store that the chosen fonts cannot all
// show: laying them out sends the toolkit's fallback search through the
// system's fonts, colour bitmap fonts without outlines among them.

#include <QString>
#include <QVector>
#include <QtTest>

#include <utility>

namespace korvanel::test {

// One text per kind: (name, text).
inline QVector<std::pair<const char *, QString>> rareCharacterTexts()
{
    return {
        {"musical symbol outside the BMP", QStringLiteral("G clef \U0001D11E")},
        {"emoji", QStringLiteral("\U0001F600 \U0001F680 \u2764\uFE0F")},
        {"ZWJ sequence", QStringLiteral("\U0001F469\u200D\U0001F4BB \U0001F468\u200D\U0001F469\u200D\U0001F467")},
        {"flags", QStringLiteral("\U0001F1EB\U0001F1F7 \U0001F1EF\U0001F1F5")},
        {"CJK", QStringLiteral("\u6F22\u5B57 \u304B\u306A \uD55C\uAE00")},
        {"CJK extension B", QStringLiteral("\U00020000 \U0002A6A5")},
        {"Thai", QStringLiteral("\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22")},
        {"Devanagari", QStringLiteral("\u0939\u093F\u0928\u094D\u0926\u0940")},
        {"Arabic", QStringLiteral("\u0627\u0644\u0639\u0631\u0628\u064A\u0629")},
        {"combining marks", QStringLiteral("e\u0301 a\u0308\u0323 Z\u0336\u0337\u0338")},
        {"lone surrogates", QStringLiteral("high ") + QChar(0xD834) + QStringLiteral(" low ") + QChar(0xDD1E)},
        {"replacement character", QStringLiteral("\uFFFD")},
    };
}

// A row per kind, in the column "text": for tests that drive the clock and
// take a moment per row.
inline void addRareCharacterRows()
{
    QTest::addColumn<QString>("text");
    for (const auto &[name, text] : rareCharacterTexts())
        QTest::newRow(name) << text;
}

// The kinds in three groups, a row each, every text short enough for any of
// the three fields: for the end-to-end tests, where each row waits for the
// intro to end. The rows above tell the kinds apart.
inline void addRareCharacterGroupRows()
{
    const QVector<std::pair<const char *, QVector<int>>> groups = {
        {"outside the BMP", {0, 1, 2, 3, 5}},
        {"complex scripts", {6, 7, 8, 9}},
        {"CJK and odd code units", {4, 10, 11}},
    };
    const auto texts = rareCharacterTexts();
    QTest::addColumn<QString>("text");
    for (const auto &[name, kinds] : groups) {
        QStringList parts;
        for (int kind : kinds)
            parts << texts.at(kind).second;
        QTest::newRow(name) << parts.join(QLatin1Char(' '));
    }
}

} // namespace korvanel::test
