/*
 * Holds the data of one gallery entry and decodes its picture lazily: the setters store an image
 * or a path, and image() loads the path once and caches the result.
 */
#include "qtcharacter.h"

QtCharacter::QtCharacter(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("QtCharacter"));
}

QtCharacter::~QtCharacter() = default;

void QtCharacter::setImage(const QImage &image)
{
    m_imageFile.clear();
    m_image = std::make_unique<QImage>(image);
}

void QtCharacter::setImageFile(const QString &path)
{
    // A picture left here would be returned by image() instead of the new file.
    m_image.reset();
    m_imageFile = path;
}

const QImage *QtCharacter::image() const
{
    // A failed decode still leaves a QImage object behind, so the file is not tried again.
    if (!m_image && !m_imageFile.isNull())
        m_image = std::make_unique<QImage>(m_imageFile);
    return m_image.get();
}
