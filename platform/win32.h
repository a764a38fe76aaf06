#pragma once

// Thin Win32 calls of the platform layer, free of Qt so that they can be
// compiled and checked on their own. Handles are HWND values widened to
// pointer width.

#include <cstdint>

namespace win32 {

bool setParent(std::uintptr_t child, std::uintptr_t host);
// The host's client rectangle; false (and 0 x 0) when the call fails.
bool clientSize(std::uintptr_t host, int *width, int *height);
bool isWindow(std::uintptr_t host);

// GetPhysicallyInstalledSystemMemory in KiB, GlobalMemoryStatusEx's total
// physical memory in bytes; -1 when the call fails.
std::int64_t installedMemoryKiB();
std::int64_t totalPhysicalMemoryBytes();

} // namespace win32
