# A player's start of the Windows client, seen from outside, the same on the host's 64-bit
# Wine and in the 32-bit guest: the login window's place and size (xwininfo), a picture of the
# screen once it has stopped changing (xwd), the two shortcut files and the client's exit code
# after a click on the login window's close button. Each goes into a file of OUT for the host
# to check and compare. Usage: sh login-window-run.sh EXE OUT, with DISPLAY set, a settled
# $WINEPREFIX and wine-prefix.sh sourced.
set -u
exe=$1
out=$2
mkdir -p "$out"
printf 'Z:%s\n' "$exe" | tr / '\\' >"$out/exe_path"

timeout $((120 * TIME_SCALE)) "$wine" "$exe" &
client=$!
window=$(timeout $((60 * TIME_SCALE)) xdotool search --sync --onlyvisible --name '^VesharaWEB$' |
  head -n 1)
if [ -z "$window" ]; then
  echo "no login window"
  kill "$client"
  exit 1
fi
xwininfo -id "$window" >"$out/window"

# The browser control paints after the window shows.
xwd -root -silent >"$out/screen.xwd"
for _ in $(seq 20); do
  sleep 1
  xwd -root -silent >"$out/next.xwd"
  cmp -s "$out/screen.xwd" "$out/next.xwd" && break
  mv "$out/next.xwd" "$out/screen.xwd"
done
rm -f "$out/next.xwd"

user_folder=$WINEPREFIX/drive_c/users/$(id -un)
name='【VesharaWEB】极速登录器.lnk'
cp "$user_folder/Desktop/$name" "$out/desktop.lnk"
cp "$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$name" "$out/programs.lnk"

# The close button's middle, 995 + 6 and 145 + 6 in the window (login/enter_form.cpp).
left=$(sed -n 's/.*Absolute upper-left X: *//p' "$out/window")
top=$(sed -n 's/.*Absolute upper-left Y: *//p' "$out/window")
xdotool mousemove $((left + 1001)) $((top + 151)) click 1
wait "$client"
echo $? >"$out/exit_code"
