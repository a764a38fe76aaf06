// Regenerates the pictures of resources/:
//   korvanel-artwork <resources folder> [icon|sequence|buttons|characters]...
// With no group named, all groups are drawn.

#include "artwork.h"

#include <QDataStream>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <zlib.h>

#include <cstdio>
#include <functional>
#include <map>

namespace artwork {

// Registers the file with Qt and asks for the font by the family name Qt reports for it. If the
// file cannot be loaded the list of families is empty; value(0) still yields a string then, so
// after the warning the run goes on with whatever font Qt substitutes. Needs the QGuiApplication
// that main() creates.
QFont fontFromFile(const QString &path, int pixelSize, int weight)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        std::fprintf(stderr, "warning: font %s not found\n", qPrintable(path));
    // The size of -1 leaves the point size unset; the pixel size that counts is set next.
    QFont font(families.value(0), -1, weight);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The subfolder in relativePath must already exist, as QImage does not create it.
void save(const QImage &image, const QDir &resources, const QString &relativePath)
{
    const QString path = resources.filePath(relativePath);
    if (!image.save(path, "PNG", 0)) // 0: smallest file
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(path));
    else
        std::printf("%s %dx%d\n", qPrintable(relativePath), image.width(), image.height());
}

// Assembles the PNG by hand in memory and opens the file last, so a failed deflate leaves an
// existing picture untouched.
void saveForReading(const QImage &image, const QDir &resources, const QString &relativePath, int level)
{
    // 8 bits a channel, RGB where the picture is opaque, RGBA otherwise:
    // what save() writes for these pictures.
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // Bytes of real pixels, without the padding QImage adds to align rows to 4 bytes. The
    // 1454-pixel intro has 4362 per row in RGB but a stride of 4364, so rows are copied one by
    // one.
    const int rowBytes = pixels.width() * (alpha ? 4 : 3);
    QByteArray raw;
    raw.reserve((rowBytes + 1) * pixels.height());
    for (int y = 0; y < pixels.height(); ++y) {
        raw.append('\0'); // filter type None
        raw.append(reinterpret_cast<const char *>(pixels.constScanLine(y)), rowBytes);
    }
    // compressBound() gives the worst-case size, so the output always fits. deflatedSize goes in
    // as the capacity and comes back as the length used, to which the buffer is then cut.
    QByteArray deflated(int(compressBound(uLong(raw.size()))), Qt::Uninitialized);
    uLongf deflatedSize = uLongf(deflated.size());
    if (compress2(reinterpret_cast<Bytef *>(deflated.data()), &deflatedSize,
                  reinterpret_cast<const Bytef *>(raw.constData()), uLong(raw.size()), level) != Z_OK) {
        std::fprintf(stderr, "error: cannot deflate %s\n", qPrintable(relativePath));
        return;
    }
    deflated.truncate(int(deflatedSize));

    // The file, big-endian as PNG is: the signature, then chunks of a
    // length, a type, the data and the CRC of type and data.
    QByteArray png;
    QDataStream out(&png, QIODevice::WriteOnly);
    out.writeRawData("\x89PNG\r\n\x1a\n", 8);
    // type must have four characters. The length counts the data alone, and raw writes are used
    // because streaming a QByteArray would put a length of its own before it.
    const auto chunk = [&out](const char *type, const QByteArray &data) {
        const QByteArray typed = QByteArray(type, 4) + data;
        out << quint32(data.size());
        out.writeRawData(typed.constData(), typed.size());
        out << quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size())));
    };
    QByteArray header;
    // Colour type 6 is RGBA and 2 is RGB, so this must agree with the format chosen for pixels.
    QDataStream(&header, QIODevice::WriteOnly) << quint32(pixels.width()) << quint32(pixels.height()) << quint8(8)
                                               << quint8(alpha ? 6 : 2) << quint8(0) << quint8(0) << quint8(0);
    QByteArray density;
    QDataStream(&density, QIODevice::WriteOnly) << quint32(image.dotsPerMeterX()) << quint32(image.dotsPerMeterY())
                                                << quint8(1); // per metre
    // PNG wants IHDR first, pHYs before IDAT, and an empty IEND last.
    chunk("IHDR", header);
    chunk("pHYs", density);
    chunk("IDAT", deflated);
    chunk("IEND", QByteArray());

    const QString path = resources.filePath(relativePath);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size())
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(path));
    else
        std::printf("%s %dx%d\n", qPrintable(relativePath), image.width(), image.height());
}

} // namespace artwork

int main(int argc, char *argv[])
{
    // No display needed: the pictures are painted in memory.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor picks the platform plugin, so the variable has to be set before it.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: korvanel-artwork <resources folder> [icon|sequence|buttons|characters]...\n");
        return 2;
    }
    const QDir resources(args.at(1));
    // The map iterates by key: with no group named, the order is buttons, characters, icon,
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
    // Names are checked only when reached: "icon foo sequence" draws the icon, then stops with 2
    // before the sequence.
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
