; The Ostrand setup file: installs for the current user without
; administrator rights, upgrades an earlier installation in place, and
; writes an uninstaller that asks for the password before it removes
; anything. Built by packaging/CMakeLists.txt:
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.3.0 -DFILE_VERSION=0.3.0.0
;            -DSTAGE=folder -DICON=file.ico -DOUTFILE=setup.exe ostrand.nsi
;
; STAGE holds the files as they lie in an installation (packaging/stage.cmake).

Unicode true
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
; The program writes its lists and its report beside itself, so it lives in
; the user's own folder and needs no more rights than the user has.
RequestExecutionLevel user
SetCompressor /SOLID lzma
; Files get the time they are installed, not the time they were built: the
; same sources give the same setup file.
SetDateSave off

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include WinMessages.nsh

!define PRODUCT "Ostrand"
!define PROGRAM "ostrand.exe"
!define UNINSTALLER "uninstall.exe"
!define START_MENU_ENTRY "$SMPROGRAMS\${PRODUCT}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; Where the program keeps its settings and its autostart entry.
!define SETTINGS_KEY "Software\Kestrova\Varnel"
!define MAKER_KEY "Software\Kestrova"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define AUTOSTART_VALUE "Tarnwell"
; The running program's main window.
!define MAIN_WINDOW_CLASS "TForm1"
; The program's command-line unlock check (app/unlock_check.h) and its
; answers.
!define UNLOCK_CHECK_SWITCH "--unlock-check"
!define UNLOCKS 0
!define REFUSED 1

!define ENDSESSION_LOGOFF 0x80000000
!define SMTO_ABORTIFHUNG 2
!define PROCESS_TERMINATE 0x0001
!define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
!define SYNCHRONIZE 0x00100000
!define HANDLE_FLAG_INHERIT 1
!define STARTF_USESTDHANDLES 0x100
!define CREATE_NO_WINDOW 0x08000000
!define WAIT_OBJECT_0 0
; STARTUPINFOW and PROCESS_INFORMATION on x64: their sizes and the offsets
; of the fields set or read here.
!define STARTUPINFO_SIZE 104
!define STARTUPINFO_FLAGS 60
!define STARTUPINFO_STD_HANDLES 80
!define PROCESS_INFORMATION_SIZE 24
; The uninstaller's exit code when it refuses or cannot check.
!define EXIT_REFUSED 2

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An upgrade goes where the earlier version is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

Var IsUpgrade
Var Typed
Var PasswordField
Var NeedsPassword
Var KeepData

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!define MUI_FINISHPAGE_RUN_TEXT "Uruchom program Ostrand"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

UninstPage custom un.PasswordPage un.PasswordPageLeave
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ConfirmPageShow
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Polish"

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "FileDescription" "Instalator programu Ostrand"
VIAddVersionKey /LANG=${LANG_POLISH} "LegalCopyright" "© autorzy programu Ostrand"

; Asks a copy of the program running from this installation to quit the
; way Windows does at logoff: it saves its report when asked whether the
; session may end, and is ended once told that it does. The program never
; ends itself at such a message (any program could send one), so it is
; ended here; its next start reports the stop in the report, as for any
; stop from outside: an upgrade, like every stop, leaves a trace.
!macro QUIT_RUNNING_COPY un
Function ${un}QuitRunningCopy
  Push $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  StrCpy $R0 0
  ${Do}
    FindWindow $R0 "${MAIN_WINDOW_CLASS}" "" 0 $R0
    ${If} $R0 == 0
      ${Break}
    ${EndIf}
    System::Call 'user32::GetWindowThreadProcessId(p $R0, *i .R1) i'
    System::Call 'kernel32::OpenProcess(i ${PROCESS_QUERY_LIMITED_INFORMATION}|${PROCESS_TERMINATE}|${SYNCHRONIZE}, i 0, i $R1) p .R2'
    ${If} $R2 P<> 0
      ; Another program's window of the same class is left alone.
      System::Call 'kernel32::QueryFullProcessImageNameW(p $R2, i 0, w .R3, *i ${NSIS_MAX_STRLEN}) i .R4'
      ${If} $R4 <> 0
      ${AndIf} $R3 == "$INSTDIR\${PROGRAM}"
        System::Call 'user32::SendMessageTimeoutW(p $R0, i ${WM_QUERYENDSESSION}, p 0, p ${ENDSESSION_LOGOFF}, i ${SMTO_ABORTIFHUNG}, i 10000, *p .R4) p'
        System::Call 'user32::SendMessageTimeoutW(p $R0, i ${WM_ENDSESSION}, p 1, p ${ENDSESSION_LOGOFF}, i ${SMTO_ABORTIFHUNG}, i 10000, *p .R4) p'
        System::Call 'kernel32::TerminateProcess(p $R2, i 0) i'
        System::Call 'kernel32::WaitForSingleObject(p $R2, i 10000) i'
        ; Its window is gone: look again from the top.
        StrCpy $R0 0
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p $R2) i'
    ${EndIf}
  ${Loop}
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd
!macroend
!insertmacro QUIT_RUNNING_COPY ""
!insertmacro QUIT_RUNNING_COPY "un."

Function .onInit
  ${If} ${FileExists} "$INSTDIR\${PROGRAM}"
    StrCpy $IsUpgrade 1
  ${Else}
    StrCpy $IsUpgrade 0
  ${EndIf}
FunctionEnd

Section "Ostrand"
  SectionIn RO
  Call QuitRunningCopy

  SetOverwrite on
  SetOutPath "$INSTDIR"
  File "${STAGE}/ostrand.exe"
  File "${STAGE}/ostrand-check.exe"
  File "${STAGE}/ostrand-lists.exe"
  File "${STAGE}/THIRD-PARTY-NOTICES.txt"
  SetOutPath "$INSTDIR\licenses"
  File "${STAGE}/licenses/*.txt"

  ; The domain lists and the Unicode word list come with each version.
  SetOutPath "$INSTDIR\lists"
  File "${STAGE}/lists/general.list"
  File "${STAGE}/lists/com.list"
  File "${STAGE}/lists/net.list"
  File "${STAGE}/lists/biz.list"
  File "${STAGE}/lists/edu.list"
  File "${STAGE}/lists/org.list"
  File "${STAGE}/lists/info.list"
  File "${STAGE}/lists/unicode_words"
  ; The four word lists are the parent's, edited in the settings window, and
  ; the report is the record of past runs: an upgrade keeps them.
  SetOverwrite off
  File "${STAGE}/lists/bad_keywords"
  File "${STAGE}/lists/good_keywords"
  File "${STAGE}/lists/good_user_sites"
  File "${STAGE}/lists/bad_user_sites"
  ; Empty, so that the first start finds a report to read.
  SetOutPath "$INSTDIR"
  File "${STAGE}/raport.txt"
  SetOverwrite on

  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "${START_MENU_ENTRY}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

  ; Autostart as the program writes it: its full path, quoted. On by
  ; default; an upgrade keeps it off when the parent switched it off.
  ClearErrors
  ReadRegStr $0 HKCU "${RUN_KEY}" "${AUTOSTART_VALUE}"
  ${If} $IsUpgrade == 0
  ${OrIfNot} ${Errors}
    WriteRegStr HKCU "${RUN_KEY}" "${AUTOSTART_VALUE}" '"$INSTDIR\${PROGRAM}"'
  ${EndIf}

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Asks the installed program whether $Typed opens its settings (the text
; goes to it through a pipe, not its command line). The answer in $0:
; ${UNLOCKS}, ${REFUSED}, or anything else when it could not be checked.
Function un.AskProgram
  Push $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  Push $R6
  Push $R7
  StrCpy $0 ${EXIT_REFUSED}
  StrCpy $R6 ""
  System::Call 'kernel32::CreatePipe(*p .R1, *p .R2, p 0, i 0) i .R0'
  ${If} $R0 == 0
    Goto done
  ${EndIf}
  ; Only the reading end goes to the program.
  System::Call 'kernel32::SetHandleInformation(p $R1, i ${HANDLE_FLAG_INHERIT}, i ${HANDLE_FLAG_INHERIT}) i'
  System::Alloc ${STARTUPINFO_SIZE}
  Pop $R3
  System::Call '*$R3(i ${STARTUPINFO_SIZE})'
  IntPtrOp $R4 $R3 + ${STARTUPINFO_FLAGS}
  System::Call '*$R4(i ${STARTF_USESTDHANDLES})'
  IntPtrOp $R4 $R3 + ${STARTUPINFO_STD_HANDLES}
  System::Call '*$R4(p $R1, p 0, p 0)'
  System::Alloc ${PROCESS_INFORMATION_SIZE}
  Pop $R5
  System::Call 'kernel32::CreateProcessW(w "$INSTDIR\${PROGRAM}", w `"$INSTDIR\${PROGRAM}" ${UNLOCK_CHECK_SWITCH}`, p 0, p 0, i 1, i ${CREATE_NO_WINDOW}, p 0, p 0, p $R3, p $R5) i .R0'
  System::Call 'kernel32::CloseHandle(p $R1) i'
  ${If} $R0 <> 0
    System::Call '*$R5(p .R6, p .R7)'
    ; The text as the program's password field holds it: 8-bit, in the
    ; system's code page. Taken from the stack, never spliced into the call.
    Push $Typed
    System::Call 'kernel32::lstrlenA(m s) i .R4'
    Push $Typed
    System::Call 'kernel32::WriteFile(p $R2, m s, i $R4, *i .R0, p 0) i'
  ${EndIf}
  System::Call 'kernel32::CloseHandle(p $R2) i'
  ${If} $R6 != ""
    System::Call 'kernel32::WaitForSingleObject(p $R6, i 30000) i .R0'
    ${If} $R0 == ${WAIT_OBJECT_0}
      System::Call 'kernel32::GetExitCodeProcess(p $R6, *i .R0) i'
      StrCpy $0 $R0
    ${Else}
      System::Call 'kernel32::TerminateProcess(p $R6, i ${EXIT_REFUSED}) i'
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p $R6) i'
    System::Call 'kernel32::CloseHandle(p $R7) i'
  ${EndIf}
  System::Free $R3
  System::Free $R5
done:
  Pop $R7
  Pop $R6
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd

Function un.onInit
  ${If} ${Silent}
    ; An administrator's silent uninstall: /PASSWORD="..." on the command line.
    ${GetParameters} $1
    ${GetOptions} $1 "/PASSWORD=" $Typed
    StrCpy $1 ""
    Call un.AskProgram
    StrCpy $Typed ""
    ${If} $0 != ${UNLOCKS}
      SetErrorLevel ${EXIT_REFUSED}
      Quit
    ${EndIf}
  ${Else}
    ; With no password set the program opens its settings without one, and
    ; so does the uninstaller.
    StrCpy $Typed ""
    Call un.AskProgram
    ${If} $0 == ${UNLOCKS}
      StrCpy $NeedsPassword 0
    ${Else}
      StrCpy $NeedsPassword 1
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.PasswordPage
  ${If} $NeedsPassword == 0
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Hasło" "Odinstalowanie programu Ostrand wymaga hasła."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 24u "Wpisz hasło programu Ostrand albo kod odblokowania tej instalacji."
  Pop $0
  ${NSD_CreatePassword} 0 30u 100% 13u ""
  Pop $PasswordField
  ${NSD_SetFocus} $PasswordField
  nsDialogs::Show
FunctionEnd

; Without a password the confirmation is the first page: Back would go to
; the skipped password page and past it, closing the uninstaller without a
; word. As on any first page, there is no Back.
Function un.ConfirmPageShow
  ${If} $NeedsPassword == 0
    GetDlgItem $0 $HWNDPARENT 3
    ShowWindow $0 ${SW_HIDE}
  ${EndIf}
FunctionEnd

Function un.PasswordPageLeave
  ${NSD_GetText} $PasswordField $Typed
  Call un.AskProgram
  StrCpy $Typed ""
  ${If} $0 == ${REFUSED}
    ${NSD_SetText} $PasswordField ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "Nieprawidłowe hasło lub kod odblokowania."
    Abort
  ${ElseIf} $0 != ${UNLOCKS}
    MessageBox MB_OK|MB_ICONSTOP "Nie udało się sprawdzić hasła. Program Ostrand nie został odinstalowany."
    Abort
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.QuitRunningCopy

  StrCpy $KeepData 1
  ${If} ${Silent}
    ; Kept unless /PURGE asks otherwise: a silent run loses no one's data.
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/PURGE" $2
    ${IfNot} ${Errors}
      StrCpy $KeepData 0
    ${EndIf}
  ${Else}
    MessageBox MB_YESNO|MB_ICONQUESTION "Zachować ustawienia, listy słów i raport?$\n$\nWybierz „Tak”, jeśli program Ostrand będzie instalowany ponownie." IDYES +2
    StrCpy $KeepData 0
  ${EndIf}

  Delete "$INSTDIR\ostrand.exe"
  Delete "$INSTDIR\ostrand-check.exe"
  Delete "$INSTDIR\ostrand-lists.exe"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  Delete "$INSTDIR\licenses\*.txt"
  RMDir "$INSTDIR\licenses"
  Delete "$INSTDIR\lists\general.list"
  Delete "$INSTDIR\lists\com.list"
  Delete "$INSTDIR\lists\net.list"
  Delete "$INSTDIR\lists\biz.list"
  Delete "$INSTDIR\lists\edu.list"
  Delete "$INSTDIR\lists\org.list"
  Delete "$INSTDIR\lists\info.list"
  Delete "$INSTDIR\lists\unicode_words"
  ${If} $KeepData == 0
    Delete "$INSTDIR\lists\bad_keywords"
    Delete "$INSTDIR\lists\good_keywords"
    Delete "$INSTDIR\lists\good_user_sites"
    Delete "$INSTDIR\lists\bad_user_sites"
    Delete "$INSTDIR\raport.txt"
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "${MAKER_KEY}"
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only empty folders go: what the parent put there stays.
  RMDir "$INSTDIR\lists"
  RMDir "$INSTDIR"
  Delete "${START_MENU_ENTRY}"

  ; The autostart entry, when it starts this installation (quoted as the
  ; program writes it, or unquoted as earlier versions did).
  ReadRegStr $0 HKCU "${RUN_KEY}" "${AUTOSTART_VALUE}"
  ${If} $0 == '"$INSTDIR\${PROGRAM}"'
  ${OrIf} $0 == "$INSTDIR\${PROGRAM}"
    DeleteRegValue HKCU "${RUN_KEY}" "${AUTOSTART_VALUE}"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
