# Wine as the Windows tests use it, on the host's 64-bit Wine and in the 32-bit guest: sourced
# by sh or bash with $wine and $wineserver naming the loader and the server, $WINEPREFIX the
# prefix, and $TIME_SCALE stretching the time limits where Wine runs emulated.
: "${TIME_SCALE:=1}"
# Offline there is nothing to install: keep Wine from offering Mono and Gecko. A crash ends
# the program instead of starting the debugger; links written by the client stay links
# instead of becoming Linux menu entries.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY
# The same code pages and file names wherever it runs (the guest has no locales of its own).
export LC_ALL=C.UTF-8
# The same fonts wherever it runs, whatever else the system has. Wine takes its fonts from
# fontconfig (Debian's Wine none from fonts-wine), and its default rendering (antialiasing,
# hinting) from fontconfig's settings: this configuration gives it only the faces of
# fonts-dejavu-core, through a folder of the prefix's own, and no settings.
export FONTCONFIG_FILE="$WINEPREFIX/fontconfig/fonts.conf"

# Makes $WINEPREFIX on $DISPLAY. Xvfb has no window manager: Wine must not wait for one to
# acknowledge each hidden window. It returns once the new prefix has settled (its start-up
# processes have ended): while they run, every navigation of the browser control waits
# seconds for them.
make_prefix() {
  mkdir -p "$WINEPREFIX/fontconfig/fonts"
  for face in Sans Sans-Bold SansMono SansMono-Bold Serif Serif-Bold; do
    font=/usr/share/fonts/truetype/dejavu/DejaVu$face.ttf
    [ -f "$font" ] || { echo "no $font: install fonts-dejavu-core" >&2; return 1; }
    ln -s "$font" "$WINEPREFIX/fontconfig/fonts/"
  done
  cat >"$FONTCONFIG_FILE" <<EOF
<?xml version="1.0"?>
<fontconfig>
  <dir>$WINEPREFIX/fontconfig/fonts</dir>
  <cachedir>$WINEPREFIX/fontconfig/cache</cachedir>
</fontconfig>
EOF
  timeout $((180 * TIME_SCALE)) "$wine" wineboot --init >/dev/null 2>&1
  timeout $((60 * TIME_SCALE)) "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >/dev/null
  timeout $((120 * TIME_SCALE)) "$wineserver" -w
}
