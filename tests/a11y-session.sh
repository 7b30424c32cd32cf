#!/usr/bin/env bash
# Runs a command as it runs under a screen reader: in a D-Bus session of its own with the
# accessibility bus started, on a private X server.
#   a11y-session.sh COMMAND [ARGUMENT...]
set -euo pipefail
if [ -z "${JC_A11Y_SESSION:-}" ]; then
    JC_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately > /dev/null 2>&1 &
launcher=$!
trap 'kill "$launcher" 2> /dev/null || true' EXIT
# Qt looks for the bus once, when it starts: it must be there by then.
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2> /dev/null | grep -q 'boolean true' && break
    sleep 0.1
done
# A free display, from JC_TEST_DISPLAY_BASE up when it is set.
xvfb-run -a ${JC_TEST_DISPLAY_BASE:+-n "$JC_TEST_DISPLAY_BASE"} -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"
