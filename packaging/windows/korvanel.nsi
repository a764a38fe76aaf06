; The installer of the screen saver for 64-bit Windows. The build makes it
; (the "installer" target, packaging/windows/CMakeLists.txt) and passes:
;   PRODUCT       the product name
;   VERSION       the version, e.g. 1.0
;   VERSION_QUAD  the same as four numbers, for the version resource
;   SAVER         the built screen saver
;   SAVER_NAME    its file name, which it keeps when installed
;   ICON          the program's icon
;   OUTFILE       the installer to write
;
; The screen saver goes to the 64-bit System32 folder, where the Screen Saver
; Settings look for screen savers; the uninstaller goes to a folder of its
; own under Program Files, registered in Apps & features.
;
; Command line, besides NSIS's own /S (silent) and /D=<uninstaller folder>:
;   /CURRENT=yes|no   whether the installer makes the saver the current screen
;                     saver of the user who runs it. Without it: yes when
;                     interactive (the component is checked and can be
;                     unchecked), no with /S, as a silent install is mostly an
;                     administrator's, whose own screen saver is not the
;                     point. Any other value stops the installer, exit code 2.
; Run by someone other than an administrator, it stops with exit code 740.

Target amd64-unicode
SetCompressor /SOLID lzma
; Writing to System32 and to the machine's Uninstall key needs an
; administrator.
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "Sections.nsh"

!define PUBLISHER "The Korvanel authors"
; A 64-bit installer runs without the file system redirection of 32-bit
; programs: $SYSDIR is the 64-bit System32, where a 64-bit screen saver
; belongs, and the registry view is the 64-bit one.
!define INSTALLED_SAVER "$SYSDIR\${SAVER_NAME}"
!define UNINSTALLER "$INSTDIR\Uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; Where Windows keeps the user's screen saver, and the two values the
; installer may change there.
!define DESKTOP_KEY "Control Panel\Desktop"
!define SAVER_VALUE "SCRNSAVE.EXE"
!define ACTIVE_VALUE "ScreenSaveActive"
; What the uninstaller needs to put the user's screen saver back, kept in the
; Uninstall key, which the uninstaller deletes: the marker that the installer
; made the saver current, and the two values as they were then (a value that
; did not exist has no copy).
!define MADE_CURRENT "MadeCurrentScreenSaver"
!define PREVIOUS_SAVER "PreviousScreenSaver"
!define PREVIOUS_ACTIVE "PreviousScreenSaveActive"
; SystemParametersInfo: turns the screen saver on or off in the running
; session (which reads the registry only at logon), stores ScreenSaveActive
; and tells the running programs.
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_UPDATEINIFILE 1
!define SPIF_SENDCHANGE 2
!define /math SPIF_STORE_AND_TELL ${SPIF_UPDATEINIFILE} | ${SPIF_SENDCHANGE}

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
; The pages end on the list of what was done, closed by the user: no
; welcome or finish page, whose side picture would be NSIS's rather than ours.
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_UNFINISHPAGE_NOAUTOCLOSE
; The folder the confirmation page shows holds only the uninstaller.
!define MUI_UNCONFIRMPAGE_TEXT_TOP "The ${PRODUCT} screen saver will be removed from the system folder, and this uninstaller from the folder below. Your ${PRODUCT} settings stay. Click Uninstall to start."
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}, MIT License"

; Sets the error flag and stops when not run by an administrator.
!macro RequireAdministrator
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
        MessageBox MB_ICONSTOP "Installing or removing ${PRODUCT} needs an administrator." /SD IDOK
        SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
        Quit
    ${EndIf}
!macroend

; Adds the size of a file in bytes to $R0.
!macro AddFileSize path
    FileOpen $0 "${path}" r
    FileSeek $0 0 END $1
    FileClose $0
    IntOp $R0 $R0 + $1
!macroend

; Copies a value of the user's desktop key to the Uninstall key, or removes
; the copy when the value does not exist.
!macro Remember value copy
    ClearErrors
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "${value}"
    ${If} ${Errors}
        DeleteRegValue HKLM "${UNINSTALL_KEY}" "${copy}"
    ${Else}
        WriteRegStr HKLM "${UNINSTALL_KEY}" "${copy}" $0
    ${EndIf}
!macroend

; Puts a value of the user's desktop key back from its copy, or removes it
; when there is no copy.
!macro PutBack copy value
    ClearErrors
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "${copy}"
    ${If} ${Errors}
        DeleteRegValue HKCU "${DESKTOP_KEY}" "${value}"
    ${Else}
        WriteRegStr HKCU "${DESKTOP_KEY}" "${value}" $0
    ${EndIf}
!macroend

Section "!${PRODUCT} screen saver" SecSaver
    SectionIn RO
    SetOutPath "$SYSDIR"
    File "/oname=${SAVER_NAME}" "${SAVER}"
    SetOutPath "$INSTDIR"
    File "/oname=LICENSE.txt" "${LICENCE}"
    File "/oname=THIRD-PARTY-NOTICES.txt" "${NOTICES}"
    WriteUninstaller "${UNINSTALLER}"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "${INSTALLED_SAVER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; Apps & features shows the size in KiB: the two files, rounded up.
    StrCpy $R0 0
    !insertmacro AddFileSize "${INSTALLED_SAVER}"
    !insertmacro AddFileSize "${UNINSTALLER}"
    !insertmacro AddFileSize "$INSTDIR\LICENSE.txt"
    !insertmacro AddFileSize "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    IntOp $R0 $R0 + 1023
    IntOp $R0 $R0 >> 10
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $R0
SectionEnd

Section "Make ${PRODUCT} the current screen saver" SecCurrent
    ; What was there before is remembered once: installing again over an
    ; installation that made the saver current keeps the first copy, which
    ; is what the user had before either.
    ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "${MADE_CURRENT}"
    ReadRegStr $2 HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}"
    ${IfNot} $1 = 1
    ${OrIf} $2 != "${INSTALLED_SAVER}"
        !insertmacro Remember "${SAVER_VALUE}" "${PREVIOUS_SAVER}"
        !insertmacro Remember "${ACTIVE_VALUE}" "${PREVIOUS_ACTIVE}"
        WriteRegDWORD HKLM "${UNINSTALL_KEY}" "${MADE_CURRENT}" 1
    ${EndIf}
    WriteRegStr HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}" "${INSTALLED_SAVER}"
    System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_STORE_AND_TELL}) i'
SectionEnd

Function .onInit
    !insertmacro RequireAdministrator
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/CURRENT=" $1
    ${IfNot} ${Errors}
        ${If} $1 == "yes"
            !insertmacro SelectSection ${SecCurrent}
        ${ElseIf} $1 == "no"
            !insertmacro UnselectSection ${SecCurrent}
        ${Else}
            MessageBox MB_ICONSTOP "/CURRENT= takes yes or no." /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
    ${ElseIf} ${Silent}
        !insertmacro UnselectSection ${SecCurrent}
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro RequireAdministrator
FunctionEnd

Section "Uninstall"
    ; The user's screen saver goes back to what it was only when the
    ; installer changed it and the user has not chosen another one since.
    ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "${MADE_CURRENT}"
    ReadRegStr $2 HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}"
    ${If} $1 = 1
    ${AndIf} $2 == "${INSTALLED_SAVER}"
        ReadRegStr $3 HKLM "${UNINSTALL_KEY}" "${PREVIOUS_ACTIVE}"
        ${If} $3 == "1"
            StrCpy $3 1
        ${Else}
            StrCpy $3 0
        ${EndIf}
        ; The running session first, then the values exactly as they were.
        System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i $3, p 0, i ${SPIF_STORE_AND_TELL}) i'
        !insertmacro PutBack "${PREVIOUS_SAVER}" "${SAVER_VALUE}"
        !insertmacro PutBack "${PREVIOUS_ACTIVE}" "${ACTIVE_VALUE}"
    ${EndIf}

    ; A screen saver that is running (the preview of the Screen Saver
    ; Settings) goes at the next restart.
    Delete /REBOOTOK "${INSTALLED_SAVER}"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "${UNINSTALLER}"
    ; Only when empty: what else the user put there stays.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
