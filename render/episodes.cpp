/*
 * Keeps the built-in episode texts in one constant table and hands them out by index, as separate
 * parts or as one rich-text crawl. Each function checks the index first, then makes a new QString
 * from the table's bytes. html() builds on the other three lookups and leaves the layout to
 * QtApplication::crawlHtml(). No call leaves any state behind here, so the functions may be called
 * in any order.
 */
#include "episodes.h"

#include "qtapplication.h"

namespace episodes {

namespace {

// One row of the table. The pointers name string literals, which last as long as the program, so
// nothing is owned or freed.
struct Episode
{
    // The number alone: html() puts "Episode " before it.
    const char *numeral;
    const char *title;
    // Rich text, not plain: body() hands the tags on unescaped, so a < or & meant to be read as
    // such has to be written as an entity.
    const char *body;
};

// A row's position is its index, so the order must follow the numerals: row 3 is "IV". A row
// beyond count does not compile, but a missing one does, and leaves null pointers at an index that
// valid() accepts. Adjacent literals are joined with nothing between them, so a piece that ends
// between two words carries its own trailing space.
const Episode table[count] = {
    {"I", "THE FIRST COMMIT",
     "Long before the deadlines, the galaxy was an empty repository, and the young programmers of "
     "the Developers Republic wrote code for the pure joy of it.<br><br>But a lone consultant, "
     "hired to review nothing in particular, has found out that nobody ever wrote a single test, "
     "and that the build works on one ancient laptop only.<br><br>Guarding that laptop with their "
     "lives, a handful of apprentices race across the open-plan office to push the very first "
     "commit before the coffee machine runs dry...."},
    {"II", "THE MERGE CONFLICT",
     "Two teams of the Developers Republic, separated by a single corridor and three time zones, "
     "have worked on the same file for six months without ever speaking.<br><br>Tonight their "
     "branches must become one. The build server trembles, every light of the integration wall "
     "glows an ominous red, and nobody remembers what the code was meant to do.<br><br>Armed only "
     "with a diff tool and cold pizza, a junior developer volunteers to settle the conflict, "
     "unaware that the other team has renamed every variable...."},
    {"III", "THE LEGACY CODE",
     "Deep in the basement servers of the European galaxy runs a program older than all of its "
     "users, written in a language that no living developer admits to knowing.<br><br>When the "
     "greedy managers decide to add one button to it before the end of the quarter, the Supreme "
     "Guru warns that it has no documentation, no tests, and a single comment: DO NOT "
     "TOUCH.<br><br>Ignoring every warning, two brave interns open the main file, eleven thousand "
     "lines long, and slowly begin to scroll...."},
    {"IV", "THE FRIDAY DEPLOYMENT",
     "It is five minutes to six on a Friday afternoon, and the release that was promised to the "
     "customers three sprints ago is finally, almost, nearly ready.<br><br>Against the oldest laws "
     "of the Developers Republic, the greedy managers have ordered it to go live before the "
     "weekend, so that the quarterly slides can show a green checkmark.<br><br>As the last "
     "developers reach for their coats, a single alert begins to blink on the monitoring wall, and "
     "every phone in the building starts to ring...."},
    {"V", "THE ENDLESS MEETING",
     "Summoned by a calendar invitation without an agenda, every manager of the galaxy has "
     "gathered in the great conference room to align on the alignment of the roadmap.<br><br>Hours "
     "pass. The projector overheats, the whiteboard fills with arrows pointing at other arrows, "
     "and a new committee is formed to decide which committee should decide.<br><br>Meanwhile, in "
     "the far corner of the office, the two developers who were not invited quietly fix every bug "
     "in the backlog and leave early for lunch...."},
    {"VI", "THE TECHNICAL DEBT",
     "For years the Developers Republic borrowed time from the future, shipping shortcuts, quick "
     "fixes and temporary workarounds that were meant to last until Monday.<br><br>Now the "
     "interest has come due. Every feature takes a month, every fix breeds two new bugs, and the "
     "build has grown so slow that the developers bring sleeping bags to work.<br><br>Refusing to "
     "declare bankruptcy, the Supreme Guru calls for one single sprint of refactoring, knowing "
     "full well that the managers will cancel it on its second day...."},
    {"VII", "THE GREAT REWRITE",
     "Tired of patching the old system, the young architects of the Developers Republic have "
     "convinced the board that everything must be rewritten from scratch in a framework born last "
     "Tuesday.<br><br>The plan is simple: six weeks of work, a clean design and no legacy at all. "
     "Eighteen months later the new system does almost half of what the old one did, only "
     "slower.<br><br>Meanwhile, in a dusty server room, the old system keeps the whole business "
     "running, waiting patiently for everyone to come back...."},
    {"VIII", "THE MOVING DEADLINE",
     "The sprint was planned to last two weeks. That was in the spring. Since then the deadline "
     "has moved nine times, the scope has doubled and the burndown chart proudly climbs "
     "upward.<br><br>The greedy managers demand a velocity never seen in the galaxy, while the "
     "estimates, written in story points that nobody can turn into days, grow stranger every "
     "morning.<br><br>Exhausted but stubborn, the Senior Developers gather at the board for one "
     "more stand-up meeting, which will, of course, last ninety minutes...."},
    {"IX", "THE FINAL RELEASE",
     "After years of crunch, code reviews and emergency patches, the great product of the "
     "Developers Republic is ready to ship, tested on every machine except the "
     "customer's.<br><br>The managers have booked the launch party, the marketing fleet has "
     "printed the posters, and the release notes promise features that nobody remembers "
     "building.<br><br>In the silence before the launch, the Senior Developers press the button "
     "together, and somewhere across the European galaxy the first bug report is already on its "
     "way...."},
};

// The bounds test made before the table is read: with nine episodes, 0 and 8 pass, while -1 and 9
// fail.
bool valid(int index)
{
    return index >= 0 && index < count;
}

} // namespace

QString numeral(int index)
{
    // Only the chosen side of the conditional is evaluated, so a bad index never reaches the
    // table. fromLatin1() makes one character of each byte, which suits ASCII; a character stored
    // as several bytes would come out as several wrong ones.
    return valid(index) ? QString::fromLatin1(table[index].numeral) : QString();
}

QString title(int index)
{
    return valid(index) ? QString::fromLatin1(table[index].title) : QString();
}

QString body(int index)
{
    return valid(index) ? QString::fromLatin1(table[index].body) : QString();
}

QString html(int index)
{
    // Tested here although the lookups below test it too: for index 9 they would give empty
    // strings, and crawlHtml() would still be called with the heading "Episode ".
    if (!valid(index))
        return QString();
    // Index 3 gives the heading "Episode IV". The body goes in as one element, its paragraph
    // breaks already inside it.
    return QtApplication::crawlHtml(QLatin1String("Episode ") + numeral(index), title(index), {body(index)});
}

} // namespace episodes
