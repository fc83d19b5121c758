#!/usr/bin/env bash
# scripts/wine-prefix.sh [--desktop]
#
# Prepares the 32-bit Wine prefix named by WINEPREFIX, once: Wine's fonts
# copied in (without them "MS Sans Serif" silently changes metrics) and the
# crash dialog turned off (a crash prints a backtrace and exits instead of
# waiting forever). For tests (the default) windows are also left unmanaged
# (no 2 s wait when a window closes on a display without a window manager);
# with --desktop, for running the program on a user's desktop, the window
# manager handles them as usual.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must be set}"
export WINEARCH=win32

purpose=tests
case "${1:-}" in
  "") ;;
  --desktop) purpose=desktop ;;
  *) echo "usage: $0 [--desktop]" >&2; exit 2 ;;
esac

marker="$WINEPREFIX/.mirrowin-prefix-ready"
[ -f "$marker" ] && exit 0

mkdir -p "$WINEPREFIX"
timeout 120 wineboot -i >/dev/null 2>&1
timeout 60 wineserver -w
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
if [ "$purpose" = tests ]; then
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
fi
timeout 60 wineserver -w
touch "$marker"
