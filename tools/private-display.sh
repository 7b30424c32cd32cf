# Sourced by the bash scripts that show windows on a private X server (a test's, Wine's).
#   start_private_display     sets DISPLAY and xvfb_pid; the caller ends the server
# With JC_TEST_DISPLAY_BASE the display is the first free one from there up; JC_TEST_SCREEN sets
# its size (default 1280x1024).
start_private_display() {
    local fifo asked=${JC_TEST_DISPLAY_BASE:-} number=""
    while :; do
        fifo=$(mktemp -u)
        mkfifo "$fifo"
        # The server picks a free display (or takes the one asked for) and writes its number once
        # it accepts connections; it never resets, which would refuse a program connecting as
        # the last client leaves.
        Xvfb ${asked:+":$asked"} -displayfd 3 -screen 0 "${JC_TEST_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3> "$fifo" > /dev/null 2>&1 &
        xvfb_pid=$!
        read -r -t 30 number < "$fifo" || true
        rm -f "$fifo"
        [ -n "$number" ] && break
        if [ -z "$asked" ] || [ "$asked" -gt "$(( ${JC_TEST_DISPLAY_BASE:-0} + 100 ))" ]; then
            echo "Xvfb did not start" >&2
            return 1
        fi
        asked=$((asked + 1))
    done
    export DISPLAY=":$number"
}
