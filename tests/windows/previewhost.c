/*
 * A stand-in for the screen-saver host's preview: a dialog-like window with
 * a 152 x 112 child window, the preview box, into which Korvanel.scr /p
 * <box> draws. The end-to-end tests start it, read the box's handle (first
 * line, decimal) and then drive it through standard input, one command a
 * line, each answered with one line:
 *
 *   inspect        "window <w> parent <p> ischild <0|1> child <0|1> popup <0|1>
 *                   client <width> <height> screen <x> <y>" for the first
 *                  child window of the box (the saver's), or "window 0"
 *   box            "screen <x> <y>", the box's client origin on the screen
 *   move <x> <y>   moves the dialog to that screen position; answers "moved"
 *   destroy        destroys the dialog and the box with it; answers "destroyed"
 *   quit           ends the host; answers "bye"
 *
 * Commands are read on a thread of their own and carried out on the window
 * thread, which keeps its message loop running as a real host does.
 */

#include <windows.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum {
    boxWidth = 152, /* pixels, the size of the system's preview box */
    boxHeight = 112,
    dialogWidth = 400,
    dialogHeight = 300,
    WM_COMMAND_LINE = WM_APP + 1 /* lParam: a heap copy of the line */
};

static HWND dialog;
static HWND box;
static DWORD windowThread;

static void answer(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vprintf(format, arguments);
    va_end(arguments);
    printf("\n");
    fflush(stdout);
}

static void inspect(void)
{
    HWND saver = GetWindow(box, GW_CHILD);
    if (!saver) {
        answer("window 0");
        return;
    }
    const LONG_PTR style = GetWindowLongPtrW(saver, GWL_STYLE);
    RECT client;
    GetClientRect(saver, &client);
    POINT origin = {0, 0};
    ClientToScreen(saver, &origin);
    answer("window %llu parent %llu ischild %d child %d popup %d client %ld %ld screen %ld %ld",
           (unsigned long long)(ULONG_PTR)saver, (unsigned long long)(ULONG_PTR)GetParent(saver),
           IsChild(box, saver) ? 1 : 0, (style & WS_CHILD) ? 1 : 0, (style & WS_POPUP) ? 1 : 0,
           client.right, client.bottom, origin.x, origin.y);
}

static void carryOut(const char *line)
{
    int x = 0;
    int y = 0;
    if (strcmp(line, "inspect") == 0) {
        inspect();
    } else if (strcmp(line, "box") == 0) {
        POINT origin = {0, 0};
        ClientToScreen(box, &origin);
        answer("screen %ld %ld", origin.x, origin.y);
    } else if (sscanf(line, "move %d %d", &x, &y) == 2) {
        SetWindowPos(dialog, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        answer("moved");
    } else if (strcmp(line, "destroy") == 0) {
        DestroyWindow(dialog);
        dialog = NULL;
        box = NULL;
        answer("destroyed");
    } else if (strcmp(line, "quit") == 0) {
        answer("bye");
        PostQuitMessage(0);
    } else {
        answer("unknown");
    }
}

static DWORD WINAPI readCommands(LPVOID unused)
{
    (void)unused;
    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        line[strcspn(line, "\r\n")] = '\0';
        char *copy = _strdup(line);
        PostThreadMessageW(windowThread, WM_COMMAND_LINE, 0, (LPARAM)copy);
    }
    /* The tests went away: end as after "quit". */
    PostThreadMessageW(windowThread, WM_COMMAND_LINE, 0, (LPARAM)_strdup("quit"));
    return 0;
}

static LRESULT CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

int main(void)
{
    HINSTANCE instance = GetModuleHandleW(NULL);
    WNDCLASSW dialogClass;
    ZeroMemory(&dialogClass, sizeof dialogClass);
    dialogClass.lpfnWndProc = dialogProc;
    dialogClass.hInstance = instance;
    dialogClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    dialogClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    dialogClass.lpszClassName = L"KorvanelPreviewHost";
    RegisterClassW(&dialogClass);

    /* The box is a plain child window with a white background, as the
       little monitor's screen is before a saver draws into it. */
    WNDCLASSW boxClass = dialogClass;
    boxClass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    boxClass.lpszClassName = L"KorvanelPreviewBox";
    RegisterClassW(&boxClass);

    dialog = CreateWindowExW(WS_EX_DLGMODALFRAME, dialogClass.lpszClassName, L"Preview host",
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 100, 100, dialogWidth,
                             dialogHeight, NULL, NULL, instance, NULL);
    box = CreateWindowExW(0, boxClass.lpszClassName, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                          boxWidth, boxHeight, dialog, NULL, instance, NULL);
    if (!dialog || !box)
        return 1;
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);

    windowThread = GetCurrentThreadId();
    MSG message;
    /* The thread's message queue exists before the reader posts to it. */
    PeekMessageW(&message, NULL, WM_USER, WM_USER, PM_NOREMOVE);
    answer("%llu", (unsigned long long)(ULONG_PTR)box);
    CloseHandle(CreateThread(NULL, 0, readCommands, NULL, 0, NULL));

    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        if (message.hwnd == NULL && message.message == WM_COMMAND_LINE) {
            char *line = (char *)message.lParam;
            carryOut(line);
            free(line);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
