#!/usr/bin/env bash
# Prepares the 32-bit Wine prefix named by WINEPREFIX, once: Wine's fonts
# copied in (without them "MS Sans Serif" silently changes metrics), the crash
# dialog turned off (a crash prints a backtrace and exits instead of waiting
# forever) and windows left unmanaged (no 2 s wait when a window closes).
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must be set}"
export WINEARCH=win32

marker="$WINEPREFIX/.mirrowin-prefix-ready"
[ -f "$marker" ] && exit 0

mkdir -p "$WINEPREFIX"
timeout 120 wineboot -i >/dev/null 2>&1
timeout 60 wineserver -w
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
timeout 60 wineserver -w
touch "$marker"
