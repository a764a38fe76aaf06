// Pictures of the gallery entries.

#include "artwork.h"

namespace artwork {

void drawCharacterPictures(const QDir &)
{
}

} // namespace artwork
