#include "win32.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace win32 {

static HWND toHwnd(std::uintptr_t handle)
{
    return reinterpret_cast<HWND>(handle);
}

bool setParent(std::uintptr_t child, std::uintptr_t host)
{
    return SetParent(toHwnd(child), toHwnd(host)) != nullptr;
}

bool clientSize(std::uintptr_t host, int *width, int *height)
{
    RECT rect = {0, 0, 0, 0};
    const bool ok = GetClientRect(toHwnd(host), &rect) != FALSE;
    // The client rectangle starts at (0, 0): right and bottom are the size.
    *width = ok ? rect.right : 0;
    *height = ok ? rect.bottom : 0;
    return ok;
}

bool isWindow(std::uintptr_t host)
{
    return IsWindow(toHwnd(host)) != FALSE;
}

std::int64_t installedMemoryKiB()
{
    ULONGLONG kiB = 0;
    return GetPhysicallyInstalledSystemMemory(&kiB) ? static_cast<std::int64_t>(kiB) : -1;
}

std::int64_t totalPhysicalMemoryBytes()
{
    MEMORYSTATUSEX status;
    ZeroMemory(&status, sizeof status);
    status.dwLength = sizeof status; // 64 bytes
    return GlobalMemoryStatusEx(&status) ? static_cast<std::int64_t>(status.ullTotalPhys) : -1;
}

} // namespace win32
