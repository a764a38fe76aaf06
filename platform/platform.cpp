// The parts of the platform layer that are the same on every system.

#include "platform.h"

#include "cpuidbrand.h"

namespace platform {

QString processorBrand()
{
    return QString::fromLatin1(QByteArray::fromStdString(cpuidBrandString())).trimmed();
}

} // namespace platform
