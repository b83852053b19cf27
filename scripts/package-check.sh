#!/usr/bin/env bash
# Makes the Debian packages from the build folder (BUILD_DIR, default build,
# configured and brought up to date first), unpacks them into a scratch root
# with dpkg-deb and checks what a user of them gets: the packages' names and
# fields, what lintian (when installed) says of them, the unpacked programs
# cleaning copies of the sample photos, the version, the manual pages, the
# completion and the desktop entry.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}

fail() {
  echo "package-check: $*" >&2
  exit 1
}

cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build"
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB >/dev/null)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || fail "no project version in $build/CMakeCache.txt"
arch=$(dpkg --print-architecture)
cli_deb=$build/packages/vorlanth_${version}_${arch}.deb
gui_deb=$build/packages/vorlanth-gui_${version}_${arch}.deb
for deb in "$cli_deb" "$gui_deb"; do
  [[ -f $deb ]] || fail "cpack made no $deb; it made: $(ls "$build/packages")"
done

# The fields a user's apt reads.
field() { dpkg-deb -f "$1" "$2"; }
for deb in "$cli_deb" "$gui_deb"; do
  [[ $(field "$deb" Version) == "$version" ]] || fail "$deb: version $(field "$deb" Version), not $version"
  [[ $(field "$deb" Section) == graphics ]] || fail "$deb: section $(field "$deb" Section)"
  [[ $(field "$deb" Maintainer) == "Vorlanth developers <"*"@example.org>" ]] || fail "$deb: maintainer"
  [[ -n $(field "$deb" Homepage) && -n $(field "$deb" Description) ]] || fail "$deb: no homepage or description"
done
depends_on() {
  local entries entry
  IFS=',' read -ra entries <<<"$(field "$1" Depends)"
  for entry in "${entries[@]}"; do
    entry=${entry# }
    [[ $entry == "$2" || $entry == "$2 "* ]] && return 0
  done
  fail "$1 does not depend on $2: $(field "$1" Depends)"
}
depends_on "$cli_deb" libjpeg62-turbo
depends_on "$cli_deb" libxml2
depends_on "$gui_deb" "vorlanth (= $version)"
depends_on "$gui_deb" libqt6widgets6
depends_on "$gui_deb" "fonts-vlgothic | fonts-japanese-gothic"
# What every package's files must be, whoever built it.
for deb in "$cli_deb" "$gui_deb"; do
  odd=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" || $1 !~ /^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--)$/')
  [[ -z $odd ]] || fail "$deb holds files not owned by root or not 0755/0644: $odd"
done

# Debian's checker: its errors fail the check, the rest is shown.
if command -v lintian >/dev/null; then
  status=0
  findings=$(lintian --fail-on error "$cli_deb" "$gui_deb" 2>&1) || status=$?
  findings=$(grep -vx 'running with root privileges is not recommended!' <<<"$findings" || true)
  [[ -z $findings ]] || printf 'lintian:\n%s\n' "$findings"
  ((status == 0)) || fail "lintian finds errors in the packages, or could not read them (status $status; above)"
else
  echo "package-check: lintian is not installed (scripts/setup.sh installs it); the packages are not checked by it"
fi
apt-get install --simulate --quiet "$(realpath "$cli_deb")" "$(realpath "$gui_deb")" >/dev/null ||
  fail "apt cannot install the packages on this machine"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorlanth-package-check-XXXXXX")
gui_pid=
cleanup() {
  if [[ -n $gui_pid ]]; then kill "$gui_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
root=$scratch/root
for deb in "$cli_deb" "$gui_deb"; do dpkg-deb -x "$deb" "$root"; done
for file in usr/bin/vorlanth usr/bin/vorlanth-gui usr/share/man/man1/vorlanth.1.gz \
  usr/share/man/man1/vorlanth-gui.1.gz usr/share/bash-completion/completions/vorlanth \
  usr/share/applications/vorlanth.desktop usr/share/icons/hicolor/scalable/apps/vorlanth.svg \
  usr/share/doc/vorlanth/README.md usr/share/doc/vorlanth/copyright usr/share/doc/vorlanth/changelog.gz \
  usr/share/doc/vorlanth-gui/copyright usr/share/doc/vorlanth-gui/changelog.gz; do
  [[ -f $root/$file ]] || fail "the packages hold no /$file"
done

# The command line, on copies of the sample photos.
vorlanth=$root/usr/bin/vorlanth
[[ $("$vorlanth" --version) == "vorlanth $version" ]] || fail "vorlanth --version says: $("$vorlanth" --version)"
photos=$scratch/photos
mkdir "$photos"
cp samples/*.jpg "$photos"/
"$vorlanth" "$photos"/*.jpg >"$scratch/written" 2>"$scratch/notes" ||
  fail "vorlanth failed on the samples: $(cat "$scratch/notes")"
for sample in samples/*.jpg; do
  output=$photos/$(basename "$sample" .jpg)_Ex.jpg
  [[ -f $output ]] || fail "vorlanth wrote no $output"
  grep -qxF "$output" "$scratch/written" || fail "vorlanth did not list $output"
  cmp -s "$sample" "$photos/$(basename "$sample")" || fail "vorlanth changed its source $sample"
done
"$vorlanth" --show "$photos/gps_thumbnail_xmp.jpg" >"$scratch/shown"
grep -qE '^  Exif at offset ' "$scratch/shown" && grep -qE '^    location +GPSLatitude = ' "$scratch/shown" ||
  fail "the sample with GPS shows no Exif position: $(cat "$scratch/shown")"
"$vorlanth" --show "$photos/gps_thumbnail_xmp_Ex.jpg" >"$scratch/shown"
grep -qE '^  Exif at offset ' "$scratch/shown" && fail "the cleaned sample still shows Exif: $(cat "$scratch/shown")"
grep -qE '^  XMP at offset ' "$scratch/shown" || fail "the cleaned sample lost its XMP packet"

# The window, as a file manager's "Open with" starts it.
cp samples/exif_only.jpg "$scratch/opened.jpg"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/vorlanth-gui" "$scratch/opened.jpg" >/dev/null 2>&1 &
gui_pid=$!
for ((tenths = 0; tenths < 200; tenths++)); do
  [[ -f $scratch/opened_Ex.jpg ]] && break
  sleep 0.1
done
kill "$gui_pid" 2>/dev/null || true
wait "$gui_pid" 2>/dev/null || true
gui_pid=
[[ -f $scratch/opened_Ex.jpg ]] || fail "vorlanth-gui FILE wrote no cleaned copy in 20 s"

# The manual pages: they read without a warning and carry the version.
for page in "$root"/usr/share/man/man1/*.1.gz; do
  MANWIDTH=80 man --warnings -l "$page" >"$scratch/page" 2>"$scratch/warnings" || fail "man cannot read $page"
  [[ ! -s $scratch/warnings ]] || fail "man warns on $page: $(cat "$scratch/warnings")"
  tail -n 1 "$scratch/page" | grep -q "^Vorlanth $version " || fail "$page does not name version $version"
  head -n 6 "$scratch/page"
done

# The completion, as bash-completion loads it.
completion=$root/usr/share/bash-completion/completions/vorlanth
mkdir "$scratch/choices" "$scratch/choices/trip"
touch "$scratch/choices/"{a.jpg,b.JPEG,notes.txt}
completed() {
  (
    cd "$scratch/choices"
    source /usr/share/bash-completion/bash_completion
    source "$completion"
    COMP_WORDS=(vorlanth "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _vorlanth vorlanth "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
  )
}
[[ -f /usr/share/bash-completion/bash_completion ]] || fail "bash-completion is not installed (scripts/setup.sh)"
check_completion() {
  local expected=$1
  shift
  [[ $(completed "$@") == "$expected" ]] || fail "completing 'vorlanth $*' gives '$(completed "$@")', not '$expected'"
}
check_completion "--overwrite" --ov
check_completion "" -- -
check_completion "a.jpg b.JPEG trip" ""
check_completion "a.jpg b.JPEG trip" --show ""
check_completion "" -j ""

desktop-file-validate "$root/usr/share/applications/vorlanth.desktop" || fail "the desktop entry is not valid"
echo "package-check: $(basename "$cli_deb") and $(basename "$gui_deb") install and work"
