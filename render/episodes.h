#pragma once

#include "qtapplication.h"

#include <QString>

// The nine built-in episode texts, one table for the crawl and for the
// settings dialog's list of episodes. Index i (0..8) is the episode with the
// Roman numeral of i + 1. Every function returns an empty string for an index
// outside 0..count - 1.
namespace episodes {

constexpr int count = QtApplication::episodeCount;

// "I" .. "IX".
QString numeral(int index);
// The title line, in capitals: "THE FIRST COMMIT".
QString title(int index);
// The body: three paragraphs separated by "<br><br>", ASCII only.
QString body(int index);
// The crawl text: a centred episode line ("Episode IV"), the centred title
// and the justified body, as rich text.
QString html(int index);

} // namespace episodes
