/*
 * Turns build and machine facts into display text. All inputs are arguments except the
 * compile-time date and language macros. The date takes two steps: compiledDate() hands out the
 * raw English text and buildDate() parses and localises it. A date or machine identifier that
 * can't be used yields an empty string, not an error.
 */
#include "aboutformat.h"

#include "builddate.h"

#include <QDate>
#include <QMessageAuthenticationCode>
#include <QStringList>

#include <algorithm>
#include <cctype>

namespace aboutformat {

QString compiledDate()
{
    return QStringLiteral(KORVANEL_BUILD_DATE);
}

QString compiledStandard()
{
    // MSVC keeps __cplusplus at 199711 unless told otherwise; _MSVC_LANG
    // always holds the standard it compiles for.
#ifdef _MSVC_LANG
    return languageStandard(_MSVC_LANG);
#else
    return languageStandard(__cplusplus);
#endif
}

QString buildDate(const QString &text, const QLocale &locale)
{
    static const QStringList months = {
        QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
        QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
        QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec"),
    };
    // A day below 10 is padded with a blank, so there may be two blanks
    // between month and day.
    const QStringList parts = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An unlisted month gives -1 + 1 = 0 and a missing part gives 0 through toInt(), so QDate
    // turns out invalid.
    const int month = months.indexOf(parts.value(0).toLower()) + 1; // 0: unknown
    const int day = parts.value(1).toInt();
    const int year = parts.value(2).toInt();
    const QDate date(year, month, day);
    return date.isValid() ? locale.toString(date, QLocale::LongFormat) : QString();
}

QString formatClock(int mhz)
{
    return QStringLiteral("%1 GHz").arg(mhz * 0.001, 0, 'f', 2).trimmed();
}

QString formatMemory(qint64 installedKiB, qint64 usableBytes)
{
    // The divisor carries the unit: 16777216 KiB / 2^20 and 17179869184 bytes / 2^30 both give
    // 16.00.
    const auto gigabytes = [](qint64 amount, double unit) {
        return QString::number(amount < 0 ? 0.0 : amount / unit, 'f', 2);
    };
    return QStringLiteral("%1 GB (Usable %2 GB)")
        .arg(gigabytes(installedKiB, 1024.0 * 1024.0), gigabytes(usableBytes, 1024.0 * 1024.0 * 1024.0));
}

QString applicationMachineId(const QByteArray &machineId)
{
    // Korvanel's own identifier, made once at random.
    static const QByteArray application = QByteArray::fromHex("ee30fded88804008a26c8247a46e691a");
    // Going through constData() cuts the text at its first zero byte; without dashes a
    // 36-character UUID has the required 32 digits.
    const QByteArray text = QByteArray(machineId.constData()).replace('-', QByteArray()).trimmed();
    const bool hexadecimal = std::all_of(text.cbegin(), text.cend(), [](char c) { return std::isxdigit(uchar(c)); });
    // The length test also rejects empty text, for which all_of() is true.
    if (text.size() != 32 || !hexadecimal)
        return QString();
    // The second argument is the key: the machine's 16 decoded bytes, not their hexadecimal text.
    QByteArray id = QMessageAuthenticationCode::hash(application, QByteArray::fromHex(text), QCryptographicHash::Sha256)
                        .left(16);
    // Only the high half of the byte changes: 0xb7 becomes 0x47.
    id[6] = char((id[6] & 0x0f) | 0x40); // version 4
    id[8] = char((id[8] & 0x3f) | 0x80); // the variant of RFC 4122
    return QString::fromLatin1(id.toHex());
}

QString languageStandard(long cplusplus)
{
    static const struct {
        long value;
        const char *name;
    } standards[] = {
        {202302L, "C++23"}, {202002L, "C++20"}, {201703L, "C++17"},
        {201402L, "C++14"}, {201103L, "C++11"},
    };
    // Newest first, so the first match wins: 202100 fails 202302 and stops at C++20.
    for (const auto &standard : standards) {
        if (cplusplus >= standard.value)
            return QString::fromLatin1(standard.name);
    }
    return QStringLiteral("C++98");
}

} // namespace aboutformat
