// Written by tools/gencharacters.py from the keys of charactertable.cpp;
// change the script or the table, not this file.

#include "qtcharacterentries.h"

#include "charactertable.h"

// Fills an entry from its row of the table and its picture resource, in the
// order every entry follows: description, picture, URL, name. The table's
// texts are UTF-8. The picture is decoded when the gallery first shows it,
// its format taken from its data; a missing or broken resource gives a null
// image, which the gallery shows as an empty frame.
static void fillEntry(QtCharacter *entry, const CharacterData &row, const QString &picture)
{
    // fromUtf8() decodes into a new QString, so the entry keeps no pointer into the table. A null
    // pointer in the row would give a null string.
    entry->setDescription(QString::fromUtf8(row.description));
    // Stores the path and opens no file, so building all the entries decodes no picture. The path
    // must not be a null string: image() would then return a null pointer instead of a null image.
    entry->setImageFile(picture);
    // The address stays a string; no QUrl is built from it here.
    entry->setUrl(QString::fromUtf8(row.url));
    // The four setters write separate fields and none reads what another stored, so a change of
    // their order would not change the finished entry.
    entry->setName(QString::fromUtf8(row.name));
}

// The pattern of all the entry classes: the base constructor takes the parent, the object gets its
// class name, and fillEntry() copies one row of the table into it. The classes differ in three
// constants: the object name, the row number and the picture path.
QtCharacterDuck::QtCharacterDuck(QObject *parent)
    : QtCharacter(parent)
{
    // The base constructor has already named the object "QtCharacter"; this replaces that name, so
    // findChild() and debug output can tell the entries apart.
    setObjectName(QStringLiteral("QtCharacterDuck"));
    // The texts are found by row number but the picture by file name. If the table were reordered
    // without updating the numbers, this entry would show its own picture beside the texts of
    // another.
    fillEntry(this, characterTable[0], QStringLiteral(":/image/characterduck.png"));
}

QtCharacterArchitect::QtCharacterArchitect(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterArchitect"));
    // The file name is "character" and the key in lower case: "Architect" gives
    // characterarchitect.png. Resource paths are case-sensitive, so characterArchitect.png would
    // name a different resource.
    fillEntry(this, characterTable[1], QStringLiteral(":/image/characterarchitect.png"));
}

// Rows count from 0, so row 2 is the third one. This is also the third entry that
// createCharacterEntries() returns: row number and position in the vector agree for all the
// entries.
QtCharacterIntern::QtCharacterIntern(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterIntern"));
    fillEntry(this, characterTable[2], QStringLiteral(":/image/characterintern.png"));
}

// A row inserted above this one shifts all the later numbers by one: Oncall would go from 3 to 4,
// Legacy from 4 to 5. The table and these constructors therefore have to change together.
QtCharacterOncall::QtCharacterOncall(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterOncall"));
    fillEntry(this, characterTable[3], QStringLiteral(":/image/characteroncall.png"));
}

QtCharacterLegacy::QtCharacterLegacy(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterLegacy"));
    // The header declares characterTable without a bound, so the declaration gives no size to
    // check the 4 against. A row number is valid while it is below characterCount.
    fillEntry(this, characterTable[4], QStringLiteral(":/image/characterlegacy.png"));
}

QtCharacterCompiler::QtCharacterCompiler(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterCompiler"));
    // QStringLiteral builds the string data at compile time, so the path needs no conversion from
    // a char array when the entry is created.
    fillEntry(this, characterTable[5], QStringLiteral(":/image/charactercompiler.png"));
}

// Passing this to fillEntry() from a constructor works because the setters are non-virtual members
// of QtCharacter, whose part of the object is complete by now.
QtCharacterDebugger::QtCharacterDebugger(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterDebugger"));
    fillEntry(this, characterTable[6], QStringLiteral(":/image/characterdebugger.png"));
}

// The parent goes on to QObject, which makes it the owner of the entry. With a null parent the
// entry has no owner, and whoever created it must delete it.
QtCharacterManager::QtCharacterManager(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterManager"));
    fillEntry(this, characterTable[7], QStringLiteral(":/image/charactermanager.png"));
}

// The key has one capital although it joins two words. Spelled "ScrumMaster" it would change the
// class and object names, but the picture would still be characterscrummaster.png, since the file
// name is all lower case.
QtCharacterScrummaster::QtCharacterScrummaster(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterScrummaster"));
    fillEntry(this, characterTable[8], QStringLiteral(":/image/characterscrummaster.png"));
}

QtCharacterTester::QtCharacterTester(QObject *parent)
    : QtCharacter(parent)
{
    // The object name is independent of the display name: name() comes from the table, so a new
    // display name there leaves lookups by object name working.
    setObjectName(QStringLiteral("QtCharacterTester"));
    fillEntry(this, characterTable[9], QStringLiteral(":/image/charactertester.png"));
}

QtCharacterSysadmin::QtCharacterSysadmin(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterSysadmin"));
    // Row numbers are written without leading zeros. Padded to 010, this one would be an octal
    // literal worth 8, which is the row of Scrummaster.
    fillEntry(this, characterTable[10], QStringLiteral(":/image/charactersysadmin.png"));
}

QtCharacterDba::QtCharacterDba(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterDba"));
    fillEntry(this, characterTable[11], QStringLiteral(":/image/characterdba.png"));
}

QtCharacterHacker::QtCharacterHacker(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterHacker"));
    fillEntry(this, characterTable[12], QStringLiteral(":/image/characterhacker.png"));
}

QtCharacterDesigner::QtCharacterDesigner(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterDesigner"));
    fillEntry(this, characterTable[13], QStringLiteral(":/image/characterdesigner.png"));
}

QtCharacterCustomer::QtCharacterCustomer(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterCustomer"));
    // fillEntry() does not read the key field of the row, so nothing at run time confirms that row
    // 14 belongs to "Customer". A mismatch shows up only as wrong texts in the gallery.
    fillEntry(this, characterTable[14], QStringLiteral(":/image/charactercustomer.png"));
}

QtCharacterConsultant::QtCharacterConsultant(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterConsultant"));
    fillEntry(this, characterTable[15], QStringLiteral(":/image/characterconsultant.png"));
}

QtCharacterRecruiter::QtCharacterRecruiter(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterRecruiter"));
    fillEntry(this, characterTable[16], QStringLiteral(":/image/characterrecruiter.png"));
}

// The texts do not depend on the picture. If characterproductowner.png could not be decoded,
// description, address and name from row 17 would still be in place.
QtCharacterProductowner::QtCharacterProductowner(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterProductowner"));
    fillEntry(this, characterTable[17], QStringLiteral(":/image/characterproductowner.png"));
}

QtCharacterDevops::QtCharacterDevops(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterDevops"));
    fillEntry(this, characterTable[18], QStringLiteral(":/image/characterdevops.png"));
}

QtCharacterFirewall::QtCharacterFirewall(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterFirewall"));
    fillEntry(this, characterTable[19], QStringLiteral(":/image/characterfirewall.png"));
}

// Entries are ordinary objects, not singletons: a second QtCharacterHeisenbug would get the same
// texts from row 20 and decode its picture separately.
QtCharacterHeisenbug::QtCharacterHeisenbug(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterHeisenbug"));
    fillEntry(this, characterTable[20], QStringLiteral(":/image/characterheisenbug.png"));
}

QtCharacterSegfault::QtCharacterSegfault(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterSegfault"));
    // No QImage exists after this call. The first image() on this entry decodes
    // charactersegfault.png, and later calls return a pointer to that same object.
    fillEntry(this, characterTable[21], QStringLiteral(":/image/charactersegfault.png"));
}

QtCharacterDeadlock::QtCharacterDeadlock(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterDeadlock"));
    fillEntry(this, characterTable[22], QStringLiteral(":/image/characterdeadlock.png"));
}

QtCharacterMemleak::QtCharacterMemleak(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterMemleak"));
    fillEntry(this, characterTable[23], QStringLiteral(":/image/charactermemleak.png"));
}

QtCharacterKernel::QtCharacterKernel(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterKernel"));
    // The ":/" prefix selects Qt's resource system, so the picture is found whatever the working
    // directory is.
    fillEntry(this, characterTable[24], QStringLiteral(":/image/characterkernel.png"));
}

QtCharacterRegex::QtCharacterRegex(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterRegex"));
    fillEntry(this, characterTable[25], QStringLiteral(":/image/characterregex.png"));
}

QtCharacterLinter::QtCharacterLinter(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterLinter"));
    fillEntry(this, characterTable[26], QStringLiteral(":/image/characterlinter.png"));
}

QtCharacterMerge::QtCharacterMerge(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterMerge"));
    fillEntry(this, characterTable[27], QStringLiteral(":/image/charactermerge.png"));
}

// Once image() has decoded the picture, it stays in memory until the entry is destroyed or a
// setter replaces it. Showing the whole gallery therefore ends with all 62 pictures held at once.
QtCharacterMonolith::QtCharacterMonolith(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterMonolith"));
    fillEntry(this, characterTable[28], QStringLiteral(":/image/charactermonolith.png"));
}

QtCharacterMicroservice::QtCharacterMicroservice(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterMicroservice"));
    fillEntry(this, characterTable[29], QStringLiteral(":/image/charactermicroservice.png"));
}

QtCharacterCloud::QtCharacterCloud(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterCloud"));
    fillEntry(this, characterTable[30], QStringLiteral(":/image/charactercloud.png"));
}

// An entry depends on no other entry, only on its row and its resource, so this one can be built
// alone, before or after the rest.
QtCharacterContainer::QtCharacterContainer(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterContainer"));
    fillEntry(this, characterTable[31], QStringLiteral(":/image/charactercontainer.png"));
}

QtCharacterPipeline::QtCharacterPipeline(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterPipeline"));
    fillEntry(this, characterTable[32], QStringLiteral(":/image/characterpipeline.png"));
}

QtCharacterSpaghetti::QtCharacterSpaghetti(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterSpaghetti"));
    fillEntry(this, characterTable[33], QStringLiteral(":/image/characterspaghetti.png"));
}

QtCharacterTechdebt::QtCharacterTechdebt(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterTechdebt"));
    fillEntry(this, characterTable[34], QStringLiteral(":/image/charactertechdebt.png"));
}

// The key follows "character" with no separator: "Yak" gives characteryak.png.
QtCharacterYak::QtCharacterYak(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterYak"));
    fillEntry(this, characterTable[35], QStringLiteral(":/image/characteryak.png"));
}

QtCharacterCoffee::QtCharacterCoffee(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterCoffee"));
    fillEntry(this, characterTable[36], QStringLiteral(":/image/charactercoffee.png"));
}

QtCharacterGarbage::QtCharacterGarbage(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterGarbage"));
    fillEntry(this, characterTable[37], QStringLiteral(":/image/charactergarbage.png"));
}

QtCharacterMutex::QtCharacterMutex(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterMutex"));
    fillEntry(this, characterTable[38], QStringLiteral(":/image/charactermutex.png"));
}

QtCharacterRace::QtCharacterRace(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterRace"));
    fillEntry(this, characterTable[39], QStringLiteral(":/image/characterrace.png"));
}

// "Null" is only the key here. The entry is built like the others, from row 40 and a picture path
// of its own, and has nothing to do with a null pointer or a null image.
QtCharacterNull::QtCharacterNull(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterNull"));
    fillEntry(this, characterTable[40], QStringLiteral(":/image/characternull.png"));
}

QtCharacterOverflow::QtCharacterOverflow(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterOverflow"));
    fillEntry(this, characterTable[41], QStringLiteral(":/image/characteroverflow.png"));
}

// Taking an entry out means removing its table row, its class and its line in
// createCharacterEntries(), then lowering the later row numbers: without row 42, Cron would go
// from 43 to 42.
QtCharacterCache::QtCharacterCache(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterCache"));
    fillEntry(this, characterTable[42], QStringLiteral(":/image/charactercache.png"));
}

QtCharacterCron::QtCharacterCron(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterCron"));
    fillEntry(this, characterTable[43], QStringLiteral(":/image/charactercron.png"));
}

QtCharacterDaemon::QtCharacterDaemon(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterDaemon"));
    fillEntry(this, characterTable[44], QStringLiteral(":/image/characterdaemon.png"));
}

QtCharacterZombie::QtCharacterZombie(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterZombie"));
    fillEntry(this, characterTable[45], QStringLiteral(":/image/characterzombie.png"));
}

QtCharacterOrphan::QtCharacterOrphan(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterOrphan"));
    fillEntry(this, characterTable[46], QStringLiteral(":/image/characterorphan.png"));
}

// Adding an entry in the middle touches the same places the other way round: a new row 47 would
// move Fork to 48 and all the entries after it up by one.
QtCharacterFork::QtCharacterFork(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterFork"));
    fillEntry(this, characterTable[47], QStringLiteral(":/image/characterfork.png"));
}

QtCharacterBot::QtCharacterBot(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterBot"));
    fillEntry(this, characterTable[48], QStringLiteral(":/image/characterbot.png"));
}

QtCharacterHotfix::QtCharacterHotfix(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterHotfix"));
    fillEntry(this, characterTable[49], QStringLiteral(":/image/characterhotfix.png"));
}

QtCharacterEstimate::QtCharacterEstimate(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterEstimate"));
    fillEntry(this, characterTable[50], QStringLiteral(":/image/characterestimate.png"));
}

QtCharacterGuru::QtCharacterGuru(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterGuru"));
    fillEntry(this, characterTable[51], QStringLiteral(":/image/characterguru.png"));
}

// One entry like the others, with a single row and a single picture; "Pair" is its key.
QtCharacterPair::QtCharacterPair(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterPair"));
    fillEntry(this, characterTable[52], QStringLiteral(":/image/characterpair.png"));
}

QtCharacterReviewer::QtCharacterReviewer(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterReviewer"));
    fillEntry(this, characterTable[53], QStringLiteral(":/image/characterreviewer.png"));
}

QtCharacterCopypaste::QtCharacterCopypaste(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterCopypaste"));
    fillEntry(this, characterTable[54], QStringLiteral(":/image/charactercopypaste.png"));
}

QtCharacterCargocult::QtCharacterCargocult(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterCargocult"));
    fillEntry(this, characterTable[55], QStringLiteral(":/image/charactercargocult.png"));
}

QtCharacterBikeshed::QtCharacterBikeshed(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterBikeshed"));
    fillEntry(this, characterTable[56], QStringLiteral(":/image/characterbikeshed.png"));
}

QtCharacterGodobject::QtCharacterGodobject(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterGodobject"));
    fillEntry(this, characterTable[57], QStringLiteral(":/image/charactergodobject.png"));
}

QtCharacterMagicnumber::QtCharacterMagicnumber(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterMagicnumber"));
    // The 58 is a row number like its neighbours, between 57 for Godobject and 59 for Trojan.
    fillEntry(this, characterTable[58], QStringLiteral(":/image/charactermagicnumber.png"));
}

QtCharacterTrojan::QtCharacterTrojan(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterTrojan"));
    fillEntry(this, characterTable[59], QStringLiteral(":/image/charactertrojan.png"));
}

QtCharacterVirus::QtCharacterVirus(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterVirus"));
    fillEntry(this, characterTable[60], QStringLiteral(":/image/charactervirus.png"));
}

// The last row: 61 is characterCount - 1, with 62 rows counted from 0. An entry appended after it
// would use row 62, which exists only once the table and its count have grown.
QtCharacterBackup::QtCharacterBackup(QObject *parent)
    : QtCharacter(parent)
{
    setObjectName(QStringLiteral("QtCharacterBackup"));
    fillEntry(this, characterTable[61], QStringLiteral(":/image/characterbackup.png"));
}

// Builds a new set of entries on each call, with entry i of the vector filled from
// characterTable[i]. The vector holds plain pointers and deletes nothing: a parent destroys the
// entries with itself, after which the pointers dangle, and with a null parent the caller must
// delete them. A parent must belong to the thread that calls this, as QObject requires of its
// children.
QVector<QtCharacter *> createCharacterEntries(QObject *parent)
{
    // A braced list is evaluated from left to right, so the entries are also created, and added to
    // the parent's children, in table order. The order of these lines alone sets the order of the
    // vector: swapping two would break the match with the row numbers but leave each entry's own
    // texts and picture right.
    return {
        new QtCharacterDuck(parent),
        new QtCharacterArchitect(parent),
        new QtCharacterIntern(parent),
        new QtCharacterOncall(parent),
        new QtCharacterLegacy(parent),
        new QtCharacterCompiler(parent),
        new QtCharacterDebugger(parent),
        new QtCharacterManager(parent),
        new QtCharacterScrummaster(parent),
        new QtCharacterTester(parent),
        new QtCharacterSysadmin(parent),
        new QtCharacterDba(parent),
        new QtCharacterHacker(parent),
        new QtCharacterDesigner(parent),
        new QtCharacterCustomer(parent),
        new QtCharacterConsultant(parent),
        new QtCharacterRecruiter(parent),
        new QtCharacterProductowner(parent),
        new QtCharacterDevops(parent),
        new QtCharacterFirewall(parent),
        new QtCharacterHeisenbug(parent),
        new QtCharacterSegfault(parent),
        new QtCharacterDeadlock(parent),
        new QtCharacterMemleak(parent),
        new QtCharacterKernel(parent),
        new QtCharacterRegex(parent),
        new QtCharacterLinter(parent),
        new QtCharacterMerge(parent),
        new QtCharacterMonolith(parent),
        new QtCharacterMicroservice(parent),
        new QtCharacterCloud(parent),
        new QtCharacterContainer(parent),
        new QtCharacterPipeline(parent),
        new QtCharacterSpaghetti(parent),
        new QtCharacterTechdebt(parent),
        new QtCharacterYak(parent),
        new QtCharacterCoffee(parent),
        new QtCharacterGarbage(parent),
        new QtCharacterMutex(parent),
        new QtCharacterRace(parent),
        new QtCharacterNull(parent),
        new QtCharacterOverflow(parent),
        new QtCharacterCache(parent),
        new QtCharacterCron(parent),
        new QtCharacterDaemon(parent),
        new QtCharacterZombie(parent),
        new QtCharacterOrphan(parent),
        new QtCharacterFork(parent),
        new QtCharacterBot(parent),
        new QtCharacterHotfix(parent),
        new QtCharacterEstimate(parent),
        new QtCharacterGuru(parent),
        new QtCharacterPair(parent),
        new QtCharacterReviewer(parent),
        new QtCharacterCopypaste(parent),
        new QtCharacterCargocult(parent),
        new QtCharacterBikeshed(parent),
        new QtCharacterGodobject(parent),
        new QtCharacterMagicnumber(parent),
        new QtCharacterTrojan(parent),
        new QtCharacterVirus(parent),
        new QtCharacterBackup(parent),
    };
}
