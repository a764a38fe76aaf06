#!/usr/bin/env python3
"""Writes gallery/qtcharacterentries.h and .cpp: one thin QtCharacter<Key>
class per row of the gallery table (gallery/charactertable.cpp).

Each entry needs its own class with Q_OBJECT, so that the meta-object system
reports its own class name; moc only sees Q_OBJECT written out in a header,
which is why the classes are generated rather than made by a macro. The keys
are read from the table, so the table stays the one place that lists the
entries. Run it after adding, removing or reordering rows, and commit the
output:

    python3 tools/gencharacters.py
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
GALLERY = ROOT / "gallery"

# A row starts with its key, the first literal after the opening brace:
#     {"Duck", "Rubber duck", ...
ROW = re.compile(r'^\s*\{\s*"([^"]*)"', re.MULTILINE)
KEY = re.compile(r"^[A-Z][a-z0-9]*$")

NOTICE = "// Written by tools/gencharacters.py from the keys of charactertable.cpp;\n" \
         "// change the script or the table, not this file.\n"


def read_keys():
    table = (GALLERY / "charactertable.cpp").read_text(encoding="utf-8")
    keys = ROW.findall(table)
    if not keys:
        sys.exit("gencharacters: no rows found in gallery/charactertable.cpp")
    for key in keys:
        if not KEY.match(key):
            sys.exit(f"gencharacters: key {key!r} is not an upper-case letter "
                     "followed by lower-case letters and digits")
    duplicates = sorted({key for key in keys if keys.count(key) > 1})
    if duplicates:
        sys.exit(f"gencharacters: keys used twice: {', '.join(duplicates)}")
    return keys


def header(keys):
    classes = "".join(f"""
class QtCharacter{key} : public QtCharacter
{{
    Q_OBJECT

public:
    explicit QtCharacter{key}(QObject *parent = nullptr);
}};
""" for key in keys)
    return f"""#pragma once

{NOTICE}
#include "qtcharacter.h"

#include <QVector>

// The gallery entries, one class per row of characterTable and in the same
// order. Each constructor fills its record from its own row; the classes
// differ in nothing else.
{classes}
// Creates one entry of every class, in table order, each a child of parent.
QVector<QtCharacter *> createCharacterEntries(QObject *parent);
"""


def source(keys):
    constructors = "".join(f"""
QtCharacter{key}::QtCharacter{key}(QObject *parent)
    : QtCharacter(parent)
{{
    setObjectName(QStringLiteral("QtCharacter{key}"));
    fillEntry(this, characterTable[{index}], QStringLiteral(":/image/character{key.lower()}.png"));
}}
""" for index, key in enumerate(keys))
    creations = "".join(f"        new QtCharacter{key}(parent),\n" for key in keys)
    return f"""{NOTICE}
#include "qtcharacterentries.h"

#include "charactertable.h"

// Fills an entry from its row of the table and its picture resource, in the
// order every entry follows: description, picture, URL, name. The table's
// texts are UTF-8. The picture is decoded when the gallery first shows it,
// its format taken from its data; a missing or broken resource gives a null
// image, which the gallery shows as an empty frame.
static void fillEntry(QtCharacter *entry, const CharacterData &row, const QString &picture)
{{
    entry->setDescription(QString::fromUtf8(row.description));
    entry->setImageFile(picture);
    entry->setUrl(QString::fromUtf8(row.url));
    entry->setName(QString::fromUtf8(row.name));
}}
{constructors}
QVector<QtCharacter *> createCharacterEntries(QObject *parent)
{{
    return {{
{creations}    }};
}}
"""


def main():
    keys = read_keys()
    (GALLERY / "qtcharacterentries.h").write_text(header(keys), encoding="utf-8")
    (GALLERY / "qtcharacterentries.cpp").write_text(source(keys), encoding="utf-8")
    print(f"gencharacters: {len(keys)} entries written to gallery/qtcharacterentries.h/.cpp")


if __name__ == "__main__":
    main()
