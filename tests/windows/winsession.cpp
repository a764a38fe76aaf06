#include "winsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <string>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace winsession {

namespace {

HWND toHwnd(quintptr window)
{
    return reinterpret_cast<HWND>(window);
}

// The programs of the build sit in the top folder (Korvanel.scr) and in this
// test folder, next to the test programs.
QString testFolder()
{
    return QCoreApplication::applicationDirPath();
}

// An argument as a program's C runtime splits its command line: quoted
// where it holds blanks or quotes, its quotes and the backslashes before
// them escaped.
QString quotedArgument(const QString &argument)
{
    if (!argument.isEmpty() && !argument.contains(QLatin1Char(' ')) && !argument.contains(QLatin1Char('\t'))
        && !argument.contains(QLatin1Char('"')))
        return argument;
    QString quoted = QStringLiteral("\"");
    int backslashes = 0;
    for (const QChar c : argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        quoted += QString(c == QLatin1Char('"') ? 2 * backslashes + 1 : backslashes, QLatin1Char('\\'));
        backslashes = 0;
        quoted += c;
    }
    return quoted + QString(2 * backslashes, QLatin1Char('\\')) + QLatin1Char('"');
}

// A program and its arguments as one command line, each quoted as
// quotedArgument() does.
QString commandLineOf(const QString &program, const QStringList &arguments)
{
    QString commandLine = quotedArgument(program);
    for (const QString &argument : arguments)
        commandLine += QLatin1Char(' ') + quotedArgument(argument);
    return commandLine;
}

// A job of the system's whose processes end when the last handle to it is
// closed: when the test lets go of it, or ends however it ends. Null where
// none can be made.
HANDLE killOnCloseJob()
{
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits;
    ZeroMemory(&limits, sizeof limits);
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return job;
}

// What the system's reg tool prints; its exit code goes to *exitCode (-1
// when it did not end). Started with the system's own process functions,
// not QProcess: under Wine the wait that tells QProcess of a program's end
// can still call back after the QProcess is gone, and the test program
// then crashed in the toolkit's callback, on freed memory (one run in a
// few, with many short programs as here).
QString runReg(const QStringList &arguments, int *exitCode = nullptr)
{
    std::wstring line = commandLineOf(QStringLiteral("reg"), arguments).toStdWString();

    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE output = nullptr, outputEnd = nullptr;
    const HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    int code = -1;
    QByteArray printed;
    if (CreatePipe(&output, &outputEnd, &inherited, 0)) {
        SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup;
        ZeroMemory(&startup, sizeof startup);
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nowhere;
        startup.hStdOutput = outputEnd;
        startup.hStdError = nowhere;
        PROCESS_INFORMATION process;
        const bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                            nullptr, &startup, &process);
        // The program holds the only writing end from now on: the pipe
        // ends when it does.
        CloseHandle(outputEnd);
        if (started) {
            bool ended = false;
            const auto readAvailable = [&] {
                DWORD available = 0;
                while (PeekNamedPipe(output, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
                    char buffer[4096];
                    DWORD got = 0;
                    if (!ReadFile(output, buffer, std::min<DWORD>(available, sizeof buffer), &got, nullptr) || got == 0)
                        return;
                    printed.append(buffer, int(got));
                }
            };
            QElapsedTimer timer;
            timer.start();
            while (!ended && timer.elapsed() < 30000) {
                readAvailable();
                ended = WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0;
            }
            readAvailable();
            DWORD exit = 0;
            if (!ended)
                TerminateProcess(process.hProcess, 1);
            else if (GetExitCodeProcess(process.hProcess, &exit))
                code = int(exit);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        CloseHandle(output);
    }
    if (nowhere != INVALID_HANDLE_VALUE)
        CloseHandle(nowhere);
    if (exitCode)
        *exitCode = code;
    return QString::fromLocal8Bit(printed);
}

} // namespace

QString settingsKey()
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\Korvanel");
}

void clearSettings()
{
    QSettings settings(settingsKey(), QSettings::NativeFormat);
    settings.clear();
    settings.sync();
}

void writeSettings(const QVariantMap &values)
{
    QSettings settings(settingsKey(), QSettings::NativeFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
}

bool addRegistryValue(const QString &name, const QString &type, const QString &data, const QString &key)
{
    int code = -1;
    runReg({QStringLiteral("add"), key, QStringLiteral("/v"), name, QStringLiteral("/t"), type, QStringLiteral("/d"),
            data, QStringLiteral("/f")},
           &code);
    return code == 0;
}

bool deleteRegistryValue(const QString &key, const QString &name)
{
    runReg({QStringLiteral("delete"), key, QStringLiteral("/v"), name, QStringLiteral("/f")});
    return !queryRegistry(key).contains(name);
}

QStringList registrySubkeys(const QString &key)
{
    // After the values, reg lists each key below by its full name.
    QStringList subkeys;
    const QStringList lines = runReg({QStringLiteral("query"), key}).split(QLatin1Char('\n'));
    for (QString text : lines) {
        text.remove(QLatin1Char('\r'));
        if (text.startsWith(QLatin1String("HKEY_")) && text.compare(key, Qt::CaseInsensitive) != 0)
            subkeys << text;
    }
    subkeys.sort(Qt::CaseInsensitive);
    return subkeys;
}

bool registryKeyExists(const QString &key)
{
    int code = -1;
    runReg({QStringLiteral("query"), key}, &code);
    return code == 0;
}

QMap<QString, QPair<QString, QString>> queryRegistry(const QString &key)
{
    // Lines of the form "    Name    REG_SZ    data"; the key's own name and
    // blank lines carry no value. A value that spans lines (Text3 holds
    // paragraphs) continues on lines without a type.
    QMap<QString, QPair<QString, QString>> values;
    static const QRegularExpression line(QStringLiteral("^    (\\S+)    (REG_\\w+)    ?(.*)$"));
    QString last;
    const QStringList lines = runReg({QStringLiteral("query"), key}).split(QLatin1Char('\n'));
    for (QString text : lines) {
        text.remove(QLatin1Char('\r'));
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch()) {
            last = match.captured(1);
            values.insert(last, qMakePair(match.captured(2), match.captured(3)));
        } else if (!last.isEmpty() && !text.startsWith(QLatin1String("HKEY_"))) {
            values[last].second += QLatin1Char('\n') + text;
        }
    }
    for (auto &value : values)
        value.second = value.second.trimmed();
    return values;
}

QString saverPath()
{
    return testFolder() + QStringLiteral("/../../Korvanel.scr");
}

Process::Process(const QString &program, const QStringList &arguments)
{
    const QString commandLine = commandLineOf(QDir::toNativeSeparators(program), arguments);
    std::wstring line = commandLine.toStdWString();
    m_job = killOnCloseJob();
    if (!m_job)
        return;

    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    // Suspended until it is in the job.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                        &process)) {
        qWarning("%s did not start: error %lu", qPrintable(commandLine), GetLastError());
        return;
    }
    if (!AssignProcessToJobObject(m_job, process.hProcess)) {
        qWarning("%s: no job for it, error %lu", qPrintable(commandLine), GetLastError());
        TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return;
    }
    ResumeThread(process.hThread);
    CloseHandle(process.hThread);
    m_process = process.hProcess;
    m_pid = process.dwProcessId;
}

Process::~Process()
{
    kill();
    if (m_process)
        CloseHandle(m_process);
    if (m_job)
        CloseHandle(m_job);
}

bool Process::isRunning() const
{
    return m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

bool Process::waitForFinished(int timeoutMs)
{
    return m_process && WaitForSingleObject(m_process, DWORD(timeoutMs)) == WAIT_OBJECT_0;
}

int Process::exitCode() const
{
    DWORD code = 0;
    if (!m_process || isRunning() || !GetExitCodeProcess(m_process, &code))
        return -1;
    return static_cast<int>(code);
}

void Process::kill()
{
    if (!isRunning())
        return;
    TerminateProcess(m_process, 1);
    WaitForSingleObject(m_process, 10000);
}

bool endsWithZero(Process &process, int timeoutMs)
{
    if (!process.waitForFinished(timeoutMs)) {
        qWarning(process.isRunning() ? "the process is still running after %d ms" : "the process never started",
                 timeoutMs);
        return false;
    }
    const int code = process.exitCode();
    if (code == 0)
        return true;
    // An exception's code (0xC0000005, an access violation) is a crash.
    if (quint32(code) >= 0xC0000000u)
        qWarning("the process crashed with exception 0x%08x", quint32(code));
    else
        qWarning("the process ended with %d", code);
    return false;
}

std::unique_ptr<Process> startSaver(const QStringList &arguments, const QString &path)
{
    return std::make_unique<Process>(path, arguments);
}

int runToTheEnd(const QString &commandLine, int timeoutMs)
{
    // Whatever is left of the job when the test lets go of it ends with it.
    const HANDLE job = killOnCloseJob();
    if (!job)
        return -1;

    std::wstring line = commandLine.toStdWString();
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    int code = -1;
    // Suspended until it is in the job, so that nothing it starts escapes.
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                       &process)) {
        if (AssignProcessToJobObject(job, process.hProcess)) {
            ResumeThread(process.hThread);
            const bool ended = waitFor([job] {
                JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting;
                return QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting,
                                                 sizeof accounting, nullptr)
                    && accounting.ActiveProcesses == 0;
            }, timeoutMs);
            DWORD exitCode = 0;
            if (ended && GetExitCodeProcess(process.hProcess, &exitCode))
                code = static_cast<int>(exitCode);
        } else {
            TerminateProcess(process.hProcess, 1);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(job);
    return code;
}

// The resources of an executable, loaded as data (nothing of it runs); null
// where it cannot be loaded. FreeLibrary lets them go.
static HMODULE loadResources(const QString &executable)
{
    return LoadLibraryExW(reinterpret_cast<const wchar_t *>(executable.utf16()), nullptr,
                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

int iconGroupImages(const QString &executable, const QString &group)
{
    const HMODULE module = loadResources(executable);
    if (!module)
        return 0;
    int images = 0;
    const HRSRC resource = FindResourceW(module, reinterpret_cast<const wchar_t *>(group.utf16()),
                                           MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    const HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
    if (data && SizeofResource(module, resource) >= 6) {
        // The group's header: reserved, type (1, icons), count (16 bits each).
        const auto *header = static_cast<const WORD *>(LockResource(data));
        images = header[1] == 1 ? header[2] : 0;
    }
    FreeLibrary(module);
    return images;
}

QString stringResource(const QString &executable, int id)
{
    const HMODULE module = loadResources(executable);
    if (!module)
        return QString();
    wchar_t text[256] = {};
    const int length = LoadStringW(module, UINT(id), text, 256);
    FreeLibrary(module);
    return QString::fromWCharArray(text, length);
}

QString versionValue(const QString &executable, const QString &name)
{
    const auto *path = reinterpret_cast<const wchar_t *>(executable.utf16());
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0)
        return QString();
    QByteArray block(int(size), '\0');
    if (!GetFileVersionInfoW(path, 0, size, block.data()))
        return QString();
    // US English, Unicode: the one table the program carries.
    const QString key = QStringLiteral("\\StringFileInfo\\040904B0\\") + name;
    void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), reinterpret_cast<const wchar_t *>(key.utf16()), &value, &length) || !value)
        return QString();
    return QString::fromWCharArray(static_cast<const wchar_t *>(value)).left(int(length));
}

std::unique_ptr<QProcess> startHelper(const QString &name, const QStringList &arguments)
{
    auto helper = std::make_unique<QProcess>();
    helper->setProcessChannelMode(QProcess::SeparateChannels);
    helper->setReadChannel(QProcess::StandardOutput);
    helper->start(testFolder() + QLatin1Char('/') + name, arguments);
    helper->waitForStarted(30000);
    return helper;
}

QList<quintptr> visibleWindows(qint64 pid)
{
    struct Search
    {
        DWORD pid;
        QList<quintptr> windows;
    } search{static_cast<DWORD>(pid), {}};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto *s = reinterpret_cast<Search *>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            RECT rect;
            // The toolkit keeps hidden helper windows and 1 x 1 input
            // windows; what the user sees has an area.
            if (owner == s->pid && IsWindowVisible(window) && GetWindowRect(window, &rect)
                && rect.right - rect.left > 1 && rect.bottom - rect.top > 1)
                s->windows << reinterpret_cast<quintptr>(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

QRect geometry(quintptr window)
{
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(toHwnd(window), &rect);
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

bool hasOwnIcon(quintptr window)
{
    const HWND hwnd = toHwnd(window);
    const auto icon = [hwnd](WPARAM which) {
        DWORD_PTR handle = 0;
        SendMessageTimeoutW(hwnd, WM_GETICON, which, 0, SMTO_ABORTIFHUNG, 5000, &handle);
        return handle;
    };
    return icon(ICON_BIG) != 0 || icon(ICON_SMALL) != 0;
}

QImage grabScreen(const QRect &rect)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}


bool showsTheLogo(const QImage &image)
{
    // A few dozen yellow pixels (red and green high, blue low): more than a
    // star or two of the field that fades in with the logo.
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 150 && qGreen(p) > 110 && qBlue(p) < qGreen(p) / 2 && ++yellow >= 40)
                return true;
        }
    }
    return false;
}

void pressKey(quint16 virtualKey)
{
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = virtualKey;
    // The toolkit reads the key's scan code as a keyboard reports it.
    inputs[0].ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    inputs[1] = inputs[0];
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

bool hasKeyboardFocus(quintptr window)
{
    const HWND hwnd = toHwnd(window);
    GUITHREADINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    return GetForegroundWindow() == hwnd && GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info)
        && info.hwndFocus == hwnd;
}

void close(quintptr window)
{
    PostMessageW(toHwnd(window), WM_CLOSE, 0, 0);
}

bool underWine()
{
    // Wine's ntdll exports its version; Windows' does not.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

void stop(Process &process)
{
    process.kill();
}

void stop(QProcess &process)
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
    }
}

} // namespace winsession
