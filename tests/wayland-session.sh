#!/usr/bin/env bash
# Runs a command as a Wayland client: under a weston of its own, headless, with a desktop of
# the given size (JC_WAYLAND_SIZE, default 1500x918), in a runtime folder of its own.
#   wayland-session.sh COMMAND [ARGUMENT...]
set -euo pipefail
runtime=$(mktemp -d -t jc-wayland.XXXXXX)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
size=${JC_WAYLAND_SIZE:-1500x918}
socket=jc-wayland
weston --backend=headless-backend.so --socket="$socket" --width="${size%x*}" --height="${size#*x}" \
    --idle-time=0 --log="$runtime/weston.log" > /dev/null 2>&1 &
compositor=$!
trap 'kill "$compositor" 2> /dev/null || true; wait "$compositor" 2> /dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$compositor" 2> /dev/null || { cat "$runtime/weston.log" >&2; exit 1; }
    sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "weston did not start" >&2; cat "$runtime/weston.log" >&2; exit 1; }
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY
"$@"
