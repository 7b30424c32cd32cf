#!/usr/bin/env bash
# Where the window lands on a real X server: on a bare Xvfb the client area is centred (there is
# no frame), and under a window manager (openbox) the whole window, frame included, is centred
# within a pixel, with the frame the window manager reports. On a netbook's screen, 1024x600 at
# 144 dpi, where Qt would scale the window to 1220x522, it comes scaled down to fit, frame and
# all, as a whole (tst_window checks the captions at every scale).
#   placement.sh PROGRAM
set -euo pipefail
program=$1
title="Калькулятор заказных журналов, бланков и удостоверений"
# The private display's screen (tools/private-display.sh).
screen_width=1280
screen_height=1024
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$(cd "$(dirname "$0")/../tools" && pwd)/private-display.sh"
start_private_display
pids+=("$xvfb_pid")

export QT_QPA_PLATFORM=xcb HOME="$work" XDG_RUNTIME_DIR="$work"
failures=0

# Starts the program and prints the client's top-left corner, the frame (left right top bottom;
# zeros without one) and the client's size once it is mapped, then ends it.
measure() {
    "$program" > "$work/program.log" 2>&1 &
    local pid=$!
    local id=""
    for _ in $(seq 100); do
        id=$(xwininfo -name "$title" 2>/dev/null | awk '/Window id:/ { print $4 }') || true
        if [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then break; fi
        id=""
        sleep 0.1
    done
    [ -n "$id" ] || { echo "FAIL: no window appeared" >&2; cat "$work/program.log" >&2; kill "$pid" 2>/dev/null; return 1; }
    sleep 0.5 # the window manager may still be placing it
    local info x y frame
    info=$(xwininfo -id "$id")
    x=$(awk '/Absolute upper-left X:/ { print $4 }' <<< "$info")
    y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<< "$info")
    frame=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$x $y ${frame:-0 0 0 0} $(awk '/Width:/ { print $2 }' <<< "$info") $(awk '/Height:/ { print $2 }' <<< "$info")"
}

# The window manager on the display, as a process of the test's.
start_openbox() {
    openbox > "$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 1
}

check() {
    local what=$1 expected=$2 found=$3 tolerance=$4
    local difference=$((found - expected))
    if [ "${difference#-}" -le "$tolerance" ]; then
        echo "ok: $what $found"
    else
        echo "FAIL: $what is $found, expected $expected"
        failures=$((failures + 1))
    fi
}

read -r x y left right top bottom width height < <(measure) || true
[ -n "${x:-}" ] || exit 1
echo "without a window manager: client at $x, $y, frame $left $right $top $bottom"
check "client left" 233 "$x" 0
check "client top" 338 "$y" 0

if command -v openbox > /dev/null; then
    start_openbox
    read -r x y left right top bottom width height < <(measure) || true
    [ -n "${x:-}" ] || exit 1
    echo "under openbox: client at $x, $y, frame $left $right $top $bottom"
    [ "$top" -gt 0 ] || { echo "FAIL: openbox reported no frame"; failures=$((failures + 1)); }
    outer_width=$((813 + left + right))
    outer_height=$((348 + top + bottom))
    check "outer left" $(((screen_width - outer_width) / 2)) $((x - left)) 1
    check "outer top" $(((screen_height - outer_height) / 2)) $((y - top)) 1
else
    echo "FAIL: openbox is not installed"
    failures=$((failures + 1))
fi

# The netbook: its own server and window manager.
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
wait 2>/dev/null || true
pids=()
JC_TEST_SCREEN=1024x600 start_private_display
pids+=("$xvfb_pid")
echo "Xft.dpi: 144" | xrdb -nocpp -merge
command -v openbox > /dev/null && start_openbox
read -r x y left right top bottom width height < <(measure) || true
[ -n "${x:-}" ] || exit 1
echo "on 1024x600 at 144 dpi: client ${width}x${height} at $x, $y, frame $left $right $top $bottom"
[ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] || { echo "FAIL: the frame starts off the screen"; failures=$((failures + 1)); }
[ $((x + width + right)) -le 1024 ] || { echo "FAIL: wider than the screen"; failures=$((failures + 1)); }
[ $((y + height + bottom)) -le 600 ] || { echo "FAIL: taller than the screen"; failures=$((failures + 1)); }
# Scaled as a whole: the design's proportions, within a pixel or two.
[ $((width * 348 - height * 813)) -le $((2 * 813)) ] && [ $((height * 813 - width * 348)) -le $((2 * 813)) ] \
    || { echo "FAIL: not the design's proportions"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ]
