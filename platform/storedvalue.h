#pragma once

// The toolkit's settings stores (the registry on Windows, an INI file
// elsewhere) keep a text that begins with '@' in an escaped form: "@@..." is
// the text itself, "@ByteArray(...)", "@Variant(...)" and a few others are
// serialized values. Decoding a serialized value trusts its sizes, so a
// hand-edited one can make the reader allocate without bound; these helpers
// read and write stored texts without ever decoding one.

#include <QString>
#include <QVariant>

namespace platform {

// A stored text as the program should take it: the text itself, "@@" read
// back as "@", the bytes of "@ByteArray(...)" as UTF-8; an invalid QVariant
// for "@Invalid()" and for every other serialized form, which no text is.
QVariant fromStoredText(const QString &stored);

// A text in the form fromStoredText() reads back unchanged.
QString toStoredText(const QString &text);

} // namespace platform
