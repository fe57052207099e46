# Wine as the Windows tests use it, on the host's 64-bit Wine and in the 32-bit guest: sourced
# by sh or bash with $wine and $wineserver naming the loader and the server, and $TIME_SCALE
# stretching the time limits where Wine runs emulated.
: "${TIME_SCALE:=1}"
# Offline there is nothing to install: keep Wine from offering Mono and Gecko. A crash ends
# the program instead of starting the debugger; links written by the client stay links
# instead of becoming Linux menu entries.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY
# The same code pages and file names wherever it runs (the guest has no locales of its own).
export LC_ALL=C.UTF-8

# Makes $WINEPREFIX on $DISPLAY. Xvfb has no window manager: Wine must not wait for one to
# acknowledge each hidden window. It returns once the new prefix has settled (its start-up
# processes have ended): while they run, every navigation of the browser control waits
# seconds for them.
make_prefix() {
  timeout $((180 * TIME_SCALE)) "$wine" wineboot --init >/dev/null 2>&1
  timeout $((60 * TIME_SCALE)) "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >/dev/null
  timeout $((120 * TIME_SCALE)) "$wineserver" -w
}
