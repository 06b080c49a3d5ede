#!/usr/bin/env bash
# Drives the real editor in its own X server: place a tile, save the map through the save dialog,
# start a new map, open the saved map through the open dialog, and check the files and the board.
# Usage: run_e2e.sh <path of the built pavimo> <source folder>
set -euo pipefail

editor="${1:?path of the pavimo executable}"
source_dir="${2:?source folder}"
built_folder="$(cd "$(dirname "$editor")" && pwd)"
out="$PWD/e2e_output"
rm -rf "$out"
mkdir -p "$out"

for tool in Xvfb xdotool import convert compare; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing; $source_dir/tools/setup.sh installs it" >&2; exit 1; }
done
for needed in data/pavimox.txt data/pavimoy.txt data/Pavdispo.txt BMP Archivio; do
  [ -e "$built_folder/$needed" ] || { echo "e2e: $built_folder/$needed is missing; build the program_folder target" >&2; exit 1; }
done

work="$(mktemp -d)"
prog="$work/program"
mkdir -p "$prog" "$work/runtime"
chmod 700 "$work/runtime"
# The copy holds the executable too, so the program folder it uses is the copy.
cp -a "$built_folder/." "$prog/"

xvfb_pid=""
editor_pid=""
display=""
step="start"

cleanup() {
  local status=$?
  if [ $status -ne 0 ]; then
    echo "e2e: failed during: $step" >&2
    if [ -n "$display" ]; then
      import -display ":$display" -window root "$out/failure.png" 2>/dev/null || true
      echo "e2e: screenshot of the failure: $out/failure.png" >&2
    fi
    [ -s "$out/editor.log" ] && { echo "e2e: editor output:" >&2; cat "$out/editor.log" >&2; }
  fi
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$editor_pid" ] && wait "$editor_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
  exit $status
}
trap cleanup EXIT

fail() {
  echo "e2e: $*" >&2
  exit 1
}

# Runs a command every 0.2 s until it succeeds, at most $1 seconds.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 5))
  while [ $tries -gt 0 ]; do
    if "$@"; then return 0; fi
    sleep 0.2
    tries=$((tries - 1))
  done
  return 1
}

shot() {
  import -display ":$display" -window root "$1"
}

# --- X server on a free display ---
step="starting Xvfb"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
wait_for 20 test -s "$work/display" || fail "Xvfb did not start"
display="$(head -n1 "$work/display" | tr -d '[:space:]')"
export DISPLAY=":$display"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME || true

# --- the editor ---
step="starting the editor"
(cd "$prog" && exec "$prog/pavimo") >"$out/editor.log" 2>&1 &
editor_pid=$!

main_window() {
  xdotool search --onlyvisible --name '^PAVIMO_pro$' 2>/dev/null | head -n1
}
found_main() { [ -n "$(main_window)" ]; }
wait_for 30 found_main || fail "the main window did not show"
wid="$(main_window)"

# The board's sheet border is the one pure green rectangle on the screen: its box gives the board.
board_box() {
  shot "$work/screen.png" || return 1
  convert "$work/screen.png" -fill black +opaque '#00FF00' -format '%@' info: 2>/dev/null
}
board_shown() { [[ "$(board_box)" =~ ^878x499\+[0-9]+\+[0-9]+$ ]]; }
step="waiting for the board"
wait_for 30 board_shown || fail "no board with its sheet border on the screen (found: $(board_box))"
box="$(board_box)"
[[ "$box" =~ ^878x499\+([0-9]+)\+([0-9]+)$ ]]
# The border runs through pixel 1 of the drawing area; the board lies 9 px into the client area.
board_x=$((BASH_REMATCH[1] - 1))
board_y=$((BASH_REMATCH[2] - 1))
client_x=$((board_x - 9))
client_y=$((board_y - 9))
echo "e2e: board drawing area at $board_x,$board_y on display :$display"

# Positions from the window's twips layout (15 twips to a pixel).
px() { echo $(( ($1 + 7) / 15 )); }

cell=57
tile_type=2
slot=3
cell_x_tw=$(sed -n "${cell}p" "$prog/data/pavimox.txt" | tr -d '\r ')
cell_y_tw=$(sed -n "${cell}p" "$prog/data/pavimoy.txt" | tr -d '\r ')
centre_x_tw=$((cell_x_tw + 1800))
centre_y_tw=$((cell_y_tw + 900))
cell_screen_x=$((board_x + $(px $centre_x_tw)))
cell_screen_y=$((board_y + $(px $centre_y_tw)))
origin_x=$(px $((centre_x_tw - 360)))
origin_y=$(px $((centre_y_tw - 322)))
# Image4(t): frame Frame4 at 13440, 0; icon at 120, 1320 + 720 t, 735 x 615.
icon_x=$((client_x + $(px 13440) + $(px 120) + $(px 735) / 2))
icon_y=$((client_y + $(px $((1320 + 720 * tile_type))) + $(px 615) / 2))
# Image5(k): frame Frame2 at 120, 7680; slot at 960 + 840 k, 360, 615 x 615.
slot_x=$((client_x + $(px 120) + $(px $((960 + 840 * slot))) + $(px 615) / 2))
slot_y=$((client_y + $(px 7680) + $(px 360) + $(px 615) / 2))
# A point of the window's own surface, on no control.
idle_x=$((client_x + 3))
idle_y=$((client_y + 3))

# The tile that slot k shows after a click on type t's icon: START of t plus k.
start=$(sed -n "$((tile_type + 1))p" "$prog/BMP/archivio_A1/indiceliststart.txt" | tr -d '\r ')
image_index=$((start + slot))
tile_file="$(find "$prog/BMP/archivio_A1" -maxdepth 1 -type f ! -name '.*' \( -name '*bmp' -o -name '*BMP' \) -printf '%f\n' \
  | LC_ALL=C sort -f | sed -n "${image_index}p")"
[ -n "$tile_file" ] || fail "no tile bitmap number $image_index in archive A"

focus_main() {
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  sleep 0.3
}

other_window() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$editor_pid" 2>/dev/null); do
    if [ "$w" != "$wid" ] && [ -n "$(xdotool getwindowname "$w" 2>/dev/null)" ]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}
dialog_shown() { other_window >/dev/null; }
dialog_gone() { ! dialog_shown; }

# Types a file name into the file dialog and confirms it; a second Enter takes over when the
# name completer's list caught the first.
answer_dialog() {
  local name=$1
  wait_for 20 dialog_shown || fail "no file dialog appeared"
  local dialog
  dialog="$(other_window)"
  shot "$out/$2-dialog.png"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 40 "$name"
  sleep 0.3
  local attempt
  for attempt in 1 2 3; do
    xdotool key Return
    if wait_for 3 dialog_gone; then return 0; fi
  done
  fail "the file dialog did not take the name $name"
}

# --- place a tile ---
step="hovering over cell $cell"
xdotool mousemove "$cell_screen_x" "$cell_screen_y"
sleep 0.5
step="clicking the icon of type $tile_type"
xdotool mousemove "$icon_x" "$icon_y"
sleep 0.3
xdotool click 1
sleep 0.5
step="picking strip slot $slot"
xdotool mousemove "$slot_x" "$slot_y"
sleep 0.3
xdotool click 1
sleep 0.5
step="clicking cell $cell"
xdotool mousemove "$idle_x" "$idle_y"
sleep 0.3
xdotool mousemove "$cell_screen_x" "$cell_screen_y"
sleep 0.5
xdotool click 1
sleep 0.5
xdotool mousemove "$idle_x" "$idle_y"
sleep 0.5
shot "$out/placed.png"

# --- save through the real save dialog ---
step="saving with Ctrl+S"
focus_main
xdotool key ctrl+s
answer_dialog "e2emap.bmp" save
map="$prog/Archivio/e2emap.bmp"
cells="$prog/Archivio/e2emap.Txt"
files_written() { [ -s "$map" ] && [ -s "$cells" ]; }
wait_for 10 files_written || fail "the map files were not written: $(ls -la "$prog/Archivio")"

# --- check the saved map ---
step="checking the saved bitmap"
geometry="$(convert "$map" -format '%wx%h %[bit-depth]' info:)"
[ "$geometry" = "881x501 8" ] || fail "saved bitmap is $geometry"
[ "$(head -c 2 "$map")" = "BM" ] || fail "the map picture is no Windows bitmap"
bits=$(od -An -tu2 -j28 -N2 "$map" | tr -d ' ')
[ "$bits" = "24" ] || fail "the map picture has $bits bits per pixel"
convert "$prog/BMP/archivio_A1/$tile_file" txt:- | awk 'NR > 1 { print $1, $3 }' >"$work/tile.txt"
convert "$map" -crop "49x41+$origin_x+$origin_y" +repage txt:- | awk 'NR > 1 { print $1, $3 }' >"$work/saved.txt"
read -r compared differing < <(awk 'NR == FNR { saved[$1] = $2; next }
  $2 != "#FFFFFF" { n++; if (saved[$1] != $2) d++ } END { print n + 0, d + 0 }' "$work/saved.txt" "$work/tile.txt")
[ "$compared" -gt 100 ] || fail "tile $tile_file has only $compared coloured pixels"
[ "$differing" -eq 0 ] || fail "$differing of $compared tile pixels differ in the saved map at $origin_x,$origin_y"

step="checking the cell file"
[ "$(wc -l <"$cells")" -eq 3400 ] || fail "the cell file has $(wc -l <"$cells") lines"
[ "$(grep -c $'\r$' "$cells")" -eq 3400 ] || fail "the cell file's lines do not all end in CR LF"
line() { sed -n "$((20 * (cell - 1) + $1))p" "$cells" | tr -d '\r'; }
[ "$(line 2)" = "1" ] || fail "cell $cell state is '$(line 2)'"
[ "$(line 4)" = "$tile_type" ] || fail "cell $cell type is '$(line 4)', expected $tile_type"
[ "$(line 5)" = "$image_index" ] || fail "cell $cell image is '$(line 5)', expected $image_index"
filled=$(awk 'NR % 20 == 2 && $0 == "1\r"' "$cells" | wc -l)
[ "$filled" -eq 1 ] || fail "$filled cells are filled in the cell file"

board_cell() {
  shot "$work/screen.png"
  convert "$work/screen.png" -crop "49x41+$((board_x + origin_x))+$((board_y + origin_y))" +repage "$1"
}
convert "$map" -crop "49x41+$origin_x+$origin_y" +repage "$work/saved-cell.png"
differs() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# --- a new map ---
step="new map with Ctrl+N"
focus_main
xdotool key ctrl+n
sleep 1
xdotool mousemove "$idle_x" "$idle_y"
sleep 0.5
board_cell "$work/new-cell.png"
cp "$work/screen.png" "$out/new-map.png"
[ "$(differs "$work/new-cell.png" "$work/saved-cell.png")" != "0" ] || fail "the new map still shows the tile"

# --- open the saved map through the real open dialog ---
step="opening with Ctrl+A"
focus_main
xdotool key ctrl+a
answer_dialog "e2emap.bmp" open
sleep 0.5
xdotool mousemove "$idle_x" "$idle_y"
sleep 0.5
step="checking the opened board"
board_cell "$work/open-cell.png"
cp "$work/screen.png" "$out/opened.png"
[ "$(differs "$work/open-cell.png" "$work/saved-cell.png")" = "0" ] || fail "the opened board does not show the saved cell"

# Closed through its menu, the editor takes down its windows as a user's close does, and ends cleanly.
step="closing the editor with Ctrl+C"
focus_main
xdotool key ctrl+c
editor_gone() { ! kill -0 "$editor_pid" 2>/dev/null; }
wait_for 20 editor_gone || fail "the editor did not close"
editor_status=0
wait "$editor_pid" || editor_status=$?
editor_pid=""
[ "$editor_status" -eq 0 ] || fail "the editor ended with status $editor_status"
echo "e2e: journey passed (cell $cell, type $tile_type, image $image_index); screenshots in $out"
