#pragma once

// The texts of the About dialog's build and system rows, computed from plain
// values so that they do not depend on the machine they run on. The dialog
// feeds them with the facts from platform/ and with what the compiler
// recorded when it built this library.

#include <QLocale>
#include <QString>

namespace aboutformat {

// The day of the build, in the form of the compiler's date macro: English
// month abbreviation, day padded with a blank, year ("Aug  4 2022").
QString compiledDate();

// The version of the C++ standard this library was compiled with ("C++17").
QString compiledStandard();

// A date of the form "Aug 24 2022" in the locale's long format; empty for a
// text that does not make a valid date (an unknown month, a missing part).
QString buildDate(const QString &text, const QLocale &locale);

// A processor clock in MHz as GHz with two decimals: 2592 gives "2.59 GHz",
// 0 (unknown) gives "0.00 GHz".
QString formatClock(int mhz);

// Installed memory (KiB) and the memory the system can use (bytes) as
// "16.00 GB (Usable 15.61 GB)", where GB means 2^30 bytes. A negative amount
// (the system does not report it) shows as 0.00.
QString formatMemory(qint64 installedKiB, qint64 usableBytes);

// The machine's identifier as the dialog shows it: the standard
// application-specific form (machine-id(5)), which is useless for telling
// the machine elsewhere and the same on every run: HMAC-SHA256 of this
// program's own identifier keyed with the machine's 128 bits, cut to 128
// bits and marked as a version 4 UUID, as 32 lowercase hexadecimal digits.
// machineId is the system's text (QSysInfo::machineUniqueId): 32
// hexadecimal digits, or a UUID with dashes on Windows, possibly followed
// by zero bytes. Empty where it is neither.
QString applicationMachineId(const QByteArray &machineId);

// The name of the standard that a value of the __cplusplus macro stands
// for: 201703 gives "C++17". Values between two standards (drafts) count as
// the older one.
QString languageStandard(long cplusplus);

} // namespace aboutformat
