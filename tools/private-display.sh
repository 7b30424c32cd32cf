# Sourced by the bash scripts that show windows on a private X server (a test's, Wine's).
#   start_private_display     sets DISPLAY and xvfb_pid; the caller ends the server
start_private_display() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # The server picks a free display and writes its number once it accepts connections; it
    # never resets, which would refuse a program connecting as the last client leaves.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$fifo" > /dev/null 2>&1 &
    xvfb_pid=$!
    local number=""
    read -r -t 30 number < "$fifo" || true
    rm -f "$fifo"
    [ -n "$number" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$number"
}
