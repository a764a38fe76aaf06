#pragma once

// Korvanel's artwork tool: draws every picture the program carries with
// QPainter, deterministically (fixed seeds, fonts from files), and writes
// them into the resources folder. Each group of pictures has its own file.

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>

class QPainter;

namespace artwork {

// A font loaded from a file of Debian's font packages (or of resources/),
// so that the pictures do not depend on the fonts a machine happens to have.
QFont fontFromFile(const QString &path, int pixelSize, int weight = QFont::Normal);

// Writes image as a PNG at resources/<relativePath> and reports it.
void save(const QImage &image, const QDir &resources, const QString &relativePath);

// Writes image as a PNG that the saver reads fast, for the pictures it
// decodes as it starts and at every stage: rows unfiltered (undoing the
// filters is most of a decoder's work after inflating), deflated at the
// given zlib level (1-9). Which level reads fastest depends on the
// picture: see drawSequencePictures(). The pixels are those save() writes.
void saveForReading(const QImage &image, const QDir &resources, const QString &relativePath, int level);

// icon.cpp: the program's icon (icon/korvanel.png and the Windows icon
// group icon/korvanel.ico with 256, 128, 64, 48, 32 and 16 pixels).
void drawAppIcon(const QDir &resources);

// sequence.cpp: image/intro.png, image/korvanel.png, image/space.png.
void drawSequencePictures(const QDir &resources);

// sequence.cpp: the logo's lettering, KORVANEL, as placed on
// image/korvanel.png (2000 x 855); the icon takes its K from here.
QPainterPath logoLettering();

// sequence.cpp: the rim of the logo's letters, drawn by the logo and the
// icon alike: a dark band reaching `reach` pixels around them, edged on its
// outside by a yellow line `line` pixels wide.
void drawLogoRim(QPainter &p, const QPainterPath &letters, int reach, int line);

// buttons.cpp: icon/edittext.png, icon/character.png (with @2x versions)
// and icon/qt.png.
void drawButtonIcons(const QDir &resources);

// characters.cpp: image/character<key>.png for every gallery entry.
void drawCharacterPictures(const QDir &resources);

} // namespace artwork
