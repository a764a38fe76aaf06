// Regenerates the pictures of resources/:
//   korvanel-artwork <resources folder> [icon|sequence|buttons|characters]...
// With no group named, all groups are drawn.

#include "artwork.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <map>

namespace artwork {

// Registers the file with the application's font database and builds the font from the first
// family found in it. If nothing loads, the family name is empty: the warning is printed, and Qt
// substitutes another font, so drawing still goes on.
QFont fontFromFile(const QString &path, int pixelSize, int weight)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        std::fprintf(stderr, "warning: font %s not found\n", qPrintable(path));
    // The point size of -1 leaves the size open; the pixel size set next makes the lettering
    // independent of screen resolution.
    QFont font(families.value(0), -1, weight);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void save(const QImage &image, const QDir &resources, const QString &relativePath)
{
    const QString path = resources.filePath(relativePath);
    if (!image.save(path, "PNG", 0)) // 0: smallest file
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(path));
    else
        std::printf("%s %dx%d\n", qPrintable(relativePath), image.width(), image.height());
}

} // namespace artwork

int main(int argc, char *argv[])
{
    // No display needed: the pictures are painted in memory.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the platform variable, which is read during construction, and before any
    // group runs, since loading fonts needs it.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: korvanel-artwork <resources folder> [icon|sequence|buttons|characters]...\n");
        return 2;
    }
    const QDir resources(args.at(1));
    // The map sorts by name, so a run without named groups draws buttons, characters, icon,
    // sequence.
    const std::map<QString, std::function<void(const QDir &)>> groups = {
        {QStringLiteral("icon"), artwork::drawAppIcon},
        {QStringLiteral("sequence"), artwork::drawSequencePictures},
        {QStringLiteral("buttons"), artwork::drawButtonIcons},
        {QStringLiteral("characters"), artwork::drawCharacterPictures},
    };
    QStringList chosen = args.mid(2);
    if (chosen.isEmpty())
        for (const auto &group : groups)
            chosen << group.first;
    // Names are checked only when reached: "icon foo" draws the icon, then stops with status 2.
    for (const QString &name : chosen) {
        const auto group = groups.find(name);
        if (group == groups.end()) {
            std::fprintf(stderr, "unknown group %s\n", qPrintable(name));
            return 2;
        }
        group->second(resources);
    }
    return 0;
}
