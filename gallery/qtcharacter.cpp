#include "qtcharacter.h"

QtCharacter::QtCharacter(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("QtCharacter"));
}

QtCharacter::~QtCharacter() = default;

void QtCharacter::setImage(const QImage &image)
{
    m_image = std::make_unique<QImage>(image);
}
