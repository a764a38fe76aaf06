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
    // SetParent leaves the styles alone, and a window that keeps WS_POPUP
    // under a new parent is still a top-level window: GetParent does not
    // report the parent, it is placed in screen coordinates and is not drawn
    // into the parent. A window that becomes a child of a window of its own
    // must trade WS_POPUP for WS_CHILD first.
    const HWND window = toHwnd(child);
    const HWND parent = toHwnd(host);
    if (!IsWindow(parent))
        return false;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD);
    return SetParent(window, parent) != nullptr;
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
