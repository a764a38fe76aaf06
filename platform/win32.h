#pragma once

// Thin Win32 calls of the platform layer, free of Qt so that they can be
// compiled and checked on their own. Handles are HWND values widened to
// pointer width.

#include <cstdint>
#include <string>

namespace win32 {

// Makes child a child window of host; false when host is no window or
// did not take the child.
bool setParent(std::uintptr_t child, std::uintptr_t host);
// The host's client rectangle; false (and 0 x 0) when the call fails.
bool clientSize(std::uintptr_t host, int *width, int *height);
bool isWindow(std::uintptr_t host);

// GetPhysicallyInstalledSystemMemory in KiB, GlobalMemoryStatusEx's total
// physical memory in bytes; -1 when the call fails.
std::int64_t installedMemoryKiB();
std::int64_t totalPhysicalMemoryBytes();

// One value under HKEY_CURRENT_USER\<subKey>, read as it is stored.
struct RegistryValue
{
    enum Kind { Missing, Text, Number, Other };
    Kind kind = Missing;
    std::wstring text;       // REG_SZ, REG_EXPAND_SZ (not expanded)
    std::int64_t number = 0; // REG_DWORD (signed, as the toolkit reads it), REG_QWORD
};

// Texts longer than maxChars UTF-16 units, and every other type, read as
// Other: the caller cannot use them.
RegistryValue readUserValue(const std::wstring &subKey, const std::wstring &name, std::size_t maxChars);

} // namespace win32
