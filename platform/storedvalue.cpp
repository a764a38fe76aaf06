#include "storedvalue.h"

namespace platform {

QVariant fromStoredText(const QString &stored)
{
    if (!stored.startsWith(QLatin1Char('@')))
        return stored;
    if (stored.startsWith(QLatin1String("@@")))
        return stored.mid(1);
    if (stored.startsWith(QLatin1String("@ByteArray(")) && stored.endsWith(QLatin1Char(')'))) {
        const int prefix = int(qstrlen("@ByteArray("));
        return QString::fromUtf8(stored.mid(prefix, stored.size() - prefix - 1).toLatin1());
    }
    // "@Variant(", "@Invalid()", "@Rect(", "@Size(", "@Point(", "@DateTime(":
    // serialized values, left undecoded. Any other '@' text is plain text,
    // as the toolkit reads it too.
    static const char *const serialized[] = {"@Variant(", "@Invalid(", "@Rect(", "@Size(", "@Point(", "@DateTime("};
    for (const char *form : serialized)
        if (stored.startsWith(QLatin1String(form)))
            return QVariant();
    return stored;
}

QString toStoredText(const QString &text)
{
    return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
}

} // namespace platform
