#!/usr/bin/env bash
# Runs the Windows program vorlanth-gui.exe as a user would, under Wine on a
# virtual X display in Wine's Japanese locale (ANSI code page 932), after
# building it (scripts/windows-build.sh; BUILD_DIR picks the build folder,
# build-windows). Its pictures go to BUILD/window-check/ for a person to
# look at:
#   window-ja.png    the window as it starts, in Japanese
#   window-en.png    the same in English (Language=en in its settings file)
#   hint-ja.png      the screen with the memo's hint shown, in Japanese
#   hint-en.png      the same in English
#   started-with.png the screen after the program was started with a photo
#                    whose name holds Japanese characters and characters the
#                    code page cannot spell ("Open with" in the shell)
# It fails unless the window comes up captioned "Exif Vorlanth 2号" (in
# English "Exif Vorlanth 2") at its size, and unless the program started with
# the photo writes the cleaned NAME_Ex.jpg.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-windows}

if [[ ${1:-} != --on-display ]]; then
  bash scripts/windows-build.sh >/dev/null
  exec xvfb-run -a -s "-screen 0 640x480x24" bash "$0" --on-display
fi

build=$(cd "$build" && pwd)
out=$build/window-check
rm -rf "$out"
mkdir -p "$out/photos"
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX=$build/wine-prefix-window WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
program=$build/app/win32/vorlanth-gui.exe
caption="Exif Vorlanth 2号"
# The window's settings file, named like the program, in the user's
# application-data folder.
settings=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/vorlanth-gui.ini

fail() {
  echo "window-check: $*" >&2
  exit 1
}

# The prefix's desktop keeps the display of the server's first program: a
# server left from the tests, on a display now gone, must end first.
wineserver -w

# The id of the one window named exactly $1, once it is there.
window_named() {
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
    [[ -n $id ]] && { echo "$id"; return; }
    sleep 0.1
  done
  fail "no window named \"$1\" within a minute"
}

stop_program() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Each window starts from the default choices, in the language given.
use_language() {
  mkdir -p "$(dirname "$settings")"
  printf '[Window]\nLanguage=%s\n' "$1" >"$settings"
}

# The window as it starts, the pointer away from it: Wine starts with the
# pointer in the middle of the screen, where the window stands, until the
# pointer leaves one of its windows. Then the memo's hint, shown while the
# pointer rests on the memo.
show_window() {
  local language=$1 title=$2 started window width height
  use_language "$language"
  "$wine64" "$program" &
  started=$!
  window=$(window_named "$title")
  xdotool mousemove --window "$window" 80 5 mousemove 0 0
  [[ $(xdotool getwindowname "$window") == "$title" ]] || fail "the window's caption is not \"$title\""
  # The client area is 165 x 215 inside the frame Wine draws.
  read -r width height < <(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
  ((width > 165 && width < 200 && height > 215 && height < 270)) || fail "the window is $width x $height"
  sleep 1
  import -window "$window" "$out/window-$language.png"
  xdotool mousemove --window "$window" 60 120
  sleep 2
  import -window root "$out/hint-$language.png"
  stop_program "$started"
  xdotool mousemove 0 0
  echo "window-check: the $language window came up as \"$title\", ${width} x ${height}" >&2
}

show_window en "Exif Vorlanth 2"
show_window ja "$caption"

# Started with a photo, named as the shell names it.
photo="$out/photos/写真 café 한국.jpg"
cp samples/exif_only.jpg "$photo"
xdotool mousemove 0 0
"$wine64" "$program" "$(winepath -w "$photo")" &
started=$!
window_named "$caption" >/dev/null
cleaned="$out/photos/写真 café 한국_Ex.jpg"
for _ in $(seq 600); do
  [[ -s $cleaned ]] && break
  sleep 0.1
done
[[ -s $cleaned ]] || fail "the program did not write $cleaned"
cmp -s "$photo" "$cleaned" && fail "$cleaned is the photo unchanged"
sleep 1
import -window root "$out/started-with.png"
stop_program "$started"
wineserver -w

rm -f "$settings"
echo "window-check: pictures in $out"
