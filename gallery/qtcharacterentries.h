/*
 * Declares 62 concrete QtCharacter types that add nothing to the base but a constructor, plus the
 * factory that makes one of each. QtCharacterList calls the factory with itself as parent, wraps
 * the returned raw pointers in QSharedPointer and sorts them by name. From then on the records are
 * read through the base class alone: url(), name(), image() and description(). A record thus has
 * two holders, its QObject parent and the shared pointers, and the browser's destructor has to
 * part them before the children are deleted.
 */
#pragma once

// Written by tools/gencharacters.py from the keys of charactertable.cpp;
// change the script or the table, not this file.

#include "qtcharacter.h"

#include <QVector>

// The gallery entries, one class per row of characterTable and in the same
// order. Each constructor fills its record from its own row; the classes
// differ in nothing else.

class QtCharacterDuck : public QtCharacter
{
    Q_OBJECT

public:
    // With a null parent nothing deletes the record but the caller or a smart pointer it is given
    // to. The constructor is explicit so that a plain QObject pointer never turns into a record by
    // conversion.
    explicit QtCharacterDuck(QObject *parent = nullptr);
};

// Q_OBJECT gives each class a meta-object of its own, so metaObject()->className() tells the
// entries apart. It also means that moc has to process this header, or the program does not link.
class QtCharacterArchitect : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterArchitect(QObject *parent = nullptr);
};

class QtCharacterIntern : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterIntern(QObject *parent = nullptr);
};

class QtCharacterOncall : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterOncall(QObject *parent = nullptr);
};

class QtCharacterLegacy : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterLegacy(QObject *parent = nullptr);
};

class QtCharacterCompiler : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterCompiler(QObject *parent = nullptr);
};

class QtCharacterDebugger : public QtCharacter
{
    Q_OBJECT

public:
    // A parent deletes its remaining children in its own destructor. A record that is also held by
    // a QSharedPointer must therefore lose its parent first, as the browser does with
    // setParent(nullptr), or it would be deleted twice.
    explicit QtCharacterDebugger(QObject *parent = nullptr);
};

class QtCharacterManager : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterManager(QObject *parent = nullptr);
};

class QtCharacterScrummaster : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterScrummaster(QObject *parent = nullptr);
};

class QtCharacterTester : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterTester(QObject *parent = nullptr);
};

class QtCharacterSysadmin : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterSysadmin(QObject *parent = nullptr);
};

// QObject cannot be copied, so entries are passed about as pointers. The copy that characters()
// returns shares these same objects and makes no second set.
class QtCharacterDba : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterDba(QObject *parent = nullptr);
};

class QtCharacterHacker : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterHacker(QObject *parent = nullptr);
};

class QtCharacterDesigner : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterDesigner(QObject *parent = nullptr);
};

class QtCharacterCustomer : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterCustomer(QObject *parent = nullptr);
};

class QtCharacterConsultant : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterConsultant(QObject *parent = nullptr);
};

class QtCharacterRecruiter : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterRecruiter(QObject *parent = nullptr);
};

class QtCharacterProductowner : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterProductowner(QObject *parent = nullptr);
};

// The place of a class here does not decide where its entry is shown: sortByName() orders the
// records by name() after they are created. Since that sort is stable, row order counts only
// between entries of equal name.
class QtCharacterDevops : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterDevops(QObject *parent = nullptr);
};

class QtCharacterFirewall : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterFirewall(QObject *parent = nullptr);
};

class QtCharacterHeisenbug : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterHeisenbug(QObject *parent = nullptr);
};

class QtCharacterSegfault : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterSegfault(QObject *parent = nullptr);
};

class QtCharacterDeadlock : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterDeadlock(QObject *parent = nullptr);
};

class QtCharacterMemleak : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterMemleak(QObject *parent = nullptr);
};

class QtCharacterKernel : public QtCharacter
{
    Q_OBJECT

public:
    // Each opening of the gallery dialog builds a new browser, which creates its entries again.
    // Work added to an entry's constructor is therefore paid at every opening, not once per run.
    explicit QtCharacterKernel(QObject *parent = nullptr);
};

class QtCharacterRegex : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterRegex(QObject *parent = nullptr);
};

class QtCharacterLinter : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterLinter(QObject *parent = nullptr);
};

class QtCharacterMerge : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterMerge(QObject *parent = nullptr);
};

class QtCharacterMonolith : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterMonolith(QObject *parent = nullptr);
};

class QtCharacterMicroservice : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterMicroservice(QObject *parent = nullptr);
};

class QtCharacterCloud : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterCloud(QObject *parent = nullptr);
};

// The browser and its list need no knowledge of this type: they hold QtCharacter pointers, and the
// list dialog turns entry i into row i with its name and picture.
class QtCharacterContainer : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterContainer(QObject *parent = nullptr);
};

class QtCharacterPipeline : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterPipeline(QObject *parent = nullptr);
};

class QtCharacterSpaghetti : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterSpaghetti(QObject *parent = nullptr);
};

class QtCharacterTechdebt : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterTechdebt(QObject *parent = nullptr);
};

class QtCharacterYak : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterYak(QObject *parent = nullptr);
};

class QtCharacterCoffee : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterCoffee(QObject *parent = nullptr);
};

class QtCharacterGarbage : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterGarbage(QObject *parent = nullptr);
};

class QtCharacterMutex : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterMutex(QObject *parent = nullptr);
};

class QtCharacterRace : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterRace(QObject *parent = nullptr);
};

// An ordinary record in spite of its name, not a marker for a missing entry. The browser
// dereferences each pointer it gets without a test, so the factory's vector must not hold a null
// pointer.
class QtCharacterNull : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterNull(QObject *parent = nullptr);
};

class QtCharacterOverflow : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterOverflow(QObject *parent = nullptr);
};

class QtCharacterCache : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterCache(QObject *parent = nullptr);
};

class QtCharacterCron : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterCron(QObject *parent = nullptr);
};

class QtCharacterDaemon : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterDaemon(QObject *parent = nullptr);
};

class QtCharacterZombie : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterZombie(QObject *parent = nullptr);
};

// The name says nothing about ownership: this constructor takes a parent as the others do, and the
// factory makes the record a child like the rest.
class QtCharacterOrphan : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterOrphan(QObject *parent = nullptr);
};

class QtCharacterFork : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterFork(QObject *parent = nullptr);
};

class QtCharacterBot : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterBot(QObject *parent = nullptr);
};

class QtCharacterHotfix : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterHotfix(QObject *parent = nullptr);
};

class QtCharacterEstimate : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterEstimate(QObject *parent = nullptr);
};

class QtCharacterGuru : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterGuru(QObject *parent = nullptr);
};

class QtCharacterPair : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterPair(QObject *parent = nullptr);
};

// The implicit destructor is enough. QObject's destructor is virtual, so deleting the record
// through a QtCharacter or QObject pointer destroys the whole object.
class QtCharacterReviewer : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterReviewer(QObject *parent = nullptr);
};

class QtCharacterCopypaste : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterCopypaste(QObject *parent = nullptr);
};

class QtCharacterCargocult : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterCargocult(QObject *parent = nullptr);
};

class QtCharacterBikeshed : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterBikeshed(QObject *parent = nullptr);
};

class QtCharacterGodobject : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterGodobject(QObject *parent = nullptr);
};

class QtCharacterMagicnumber : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterMagicnumber(QObject *parent = nullptr);
};

class QtCharacterTrojan : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterTrojan(QObject *parent = nullptr);
};

class QtCharacterVirus : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterVirus(QObject *parent = nullptr);
};

// The last of the 62 rows, index 61 counted from zero. With all of them loaded the browser's
// counter runs from "1 / 62" to "62 / 62", and End calls setCurrent(61), which shows the last name
// in sorted order, not necessarily this entry.
class QtCharacterBackup : public QtCharacter
{
    Q_OBJECT

public:
    explicit QtCharacterBackup(QObject *parent = nullptr);
};

// Creates one entry of every class, in table order, each a child of parent.
QVector<QtCharacter *> createCharacterEntries(QObject *parent);
