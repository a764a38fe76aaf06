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

// Whether the window is visible with all its ancestors and its top-level
// window is not minimised.
bool isShown(std::uintptr_t window);

// Registers the window for the display state notification
// (GUID_CONSOLE_DISPLAY_STATE): WM_POWERBROADCAST messages that tell when the
// displays go off and on. The first comes at once, with the state now.
void watchDisplayState(std::uintptr_t window);
// Reads a MSG: true if it is such a notification, with *on set to whether
// the displays show anything (on or dimmed).
bool displayStateMessage(const void *message, bool *on);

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
