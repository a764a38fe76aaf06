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
    // must trade WS_POPUP for WS_CHILD first. SetParent's result names the
    // previous parent, which says nothing about success: ask the window
    // where it ended up.
    const HWND window = toHwnd(child);
    const HWND parent = toHwnd(host);
    if (!IsWindow(parent))
        return false;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD);
    SetParent(window, parent);
    return GetParent(window) == parent;
}

bool isShown(std::uintptr_t window)
{
    const HWND handle = toHwnd(window);
    return IsWindowVisible(handle) && !IsIconic(GetAncestor(handle, GA_ROOT));
}

// GUID_CONSOLE_DISPLAY_STATE, spelled out: not every import library of the
// SDKs defines it.
static const GUID consoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

void watchDisplayState(std::uintptr_t window)
{
    // The registration ends with the window.
    RegisterPowerSettingNotification(toHwnd(window), &consoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
}

bool displayStateMessage(const void *message, bool *on)
{
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message != WM_POWERBROADCAST || msg->wParam != PBT_POWERSETTINGCHANGE || !msg->lParam)
        return false;
    const auto *setting = reinterpret_cast<const POWERBROADCAST_SETTING *>(msg->lParam);
    if (!IsEqualGUID(setting->PowerSetting, consoleDisplayState) || setting->DataLength < sizeof(DWORD))
        return false;
    DWORD state = 0; // 0 off, 1 on, 2 dimmed
    CopyMemory(&state, setting->Data, sizeof state);
    *on = state != 0;
    return true;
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

RegistryValue readUserValue(const std::wstring &subKey, const std::wstring &name, std::size_t maxChars)
{
    RegistryValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return value;
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS) {
        value.kind = RegistryValue::Other;
        if ((type == REG_SZ || type == REG_EXPAND_SZ) && bytes / sizeof(wchar_t) <= maxChars + 1) {
            std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
            DWORD read = bytes;
            if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE *>(&text[0]), &read)
                    == ERROR_SUCCESS
                && (type == REG_SZ || type == REG_EXPAND_SZ)) {
                // The stored terminator, if any, ends the text.
                text.resize(read / sizeof(wchar_t));
                const std::size_t end = text.find(L'\0');
                if (end != std::wstring::npos)
                    text.resize(end);
                value.kind = RegistryValue::Text;
                value.text = text;
            }
        } else if (type == REG_DWORD && bytes == sizeof(DWORD)) {
            DWORD number = 0;
            DWORD read = sizeof number;
            if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE *>(&number), &read)
                == ERROR_SUCCESS) {
                value.kind = RegistryValue::Number;
                value.number = static_cast<std::int32_t>(number);
            }
        } else if (type == REG_QWORD && bytes == sizeof(std::uint64_t)) {
            std::uint64_t number = 0;
            DWORD read = sizeof number;
            if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE *>(&number), &read)
                == ERROR_SUCCESS) {
                value.kind = RegistryValue::Number;
                value.number = static_cast<std::int64_t>(number);
            }
        }
    }
    RegCloseKey(key);
    return value;
}

} // namespace win32
