#!/usr/bin/env python3
"""Writes resources/font/KorvanelNotes.ttf: the four note symbols of the
settings dialog's tune link (U+1D160 to U+1D163, eighth to sixty-fourth note)
and the space, cut out of Debian's Symbola (fonts-symbola, "free for any use;
they may be opened, edited, modified, regenerated, packaged and
redistributed") and renamed so that it never stands in for the whole font.

The dialog names this font for its tune label. Without it the notes come from
the toolkit's search through every installed family, which on Windows loads
each family in turn: under Wine that reaches a bitmap-only colour font whose
outline metrics the system does not report, and the toolkit's Windows font
engine reads them regardless and crashes.

    apt-get install fonts-symbola python3-fonttools
    /usr/bin/python3 tools/notesfont.py resources/font/KorvanelNotes.ttf
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"
FAMILY = "Korvanel Notes"
CODEPOINTS = [0x20, 0x1D160, 0x1D161, 0x1D162, 0x1D163]


def main(output):
    font = TTFont(SOURCE)
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CODEPOINTS)
    subsetter.subset(font)

    # Family, full and PostScript names; style, version and notices stay.
    names = font["name"]
    for record in names.names:
        if record.nameID in (1, 3, 4, 16):
            record.string = FAMILY
        elif record.nameID == 6:
            record.string = FAMILY.replace(" ", "")
    font.save(output)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/font/KorvanelNotes.ttf")
