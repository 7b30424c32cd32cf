#!/usr/bin/env bash
# A netbook's screen, 1024x600 at 144 dpi, under a window manager (openbox): Qt would scale the
# window to 1220x522, wider than the screen; it comes scaled down to fit, frame and all, its
# captions whole (tst_window checks those at every scale).
#   small-screen.sh PROGRAM
set -euo pipefail
program=$1
title="Калькулятор заказных журналов, бланков и удостоверений"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export JC_TEST_SCREEN=1024x600
source "$(cd "$(dirname "$0")/../tools" && pwd)/private-display.sh"
start_private_display
pids+=("$xvfb_pid")
echo "Xft.dpi: 144" | xrdb -nocpp -merge
export QT_QPA_PLATFORM=xcb HOME="$work" XDG_RUNTIME_DIR="$work"
openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

"$program" > "$work/program.log" 2>&1 &
pids+=($!)
id=""
for _ in $(seq 100); do
    id=$(xwininfo -name "$title" 2>/dev/null | awk '/Window id:/ { print $4 }') || true
    if [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then break; fi
    id=""
    sleep 0.1
done
[ -n "$id" ] || { echo "FAIL: no window appeared" >&2; cat "$work/program.log" >&2; exit 1; }
sleep 0.5 # the window manager may still be placing it
info=$(xwininfo -id "$id")
x=$(awk '/Absolute upper-left X:/ { print $4 }' <<< "$info")
y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<< "$info")
width=$(awk '/Width:/ { print $2 }' <<< "$info")
height=$(awk '/Height:/ { print $2 }' <<< "$info")
read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
echo "window ${width}x${height} at $x,$y, frame $left $right $top $bottom, on a screen of 1024x600"
failures=0
[ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] || { echo "FAIL: the frame starts off the screen"; failures=1; }
[ $((x + width + right)) -le 1024 ] || { echo "FAIL: wider than the screen"; failures=1; }
[ $((y + height + bottom)) -le 600 ] || { echo "FAIL: taller than the screen"; failures=1; }
# Scaled as a whole: the design's proportions kept within a pixel or two.
[ $((width * 348 - height * 813)) -le $((2 * 813)) ] && [ $((height * 813 - width * 348)) -le $((2 * 813)) ] \
    || { echo "FAIL: not the design's proportions"; failures=1; }
[ "$failures" -eq 0 ]
