# An X server for a program in a chroot: sourced, then
#   start_x_server COOKIE LOG FIRST LAST
# starts Xvfb (800 x 600) on the first free display number from FIRST to
# LAST and sets display and xvfb (its pid); it fails (fail) when none
# answers. The server takes a cookie, written to COOKIE, as xvfb-run gives
# one, so that whether it admits a local client does not hang on the
# machine's own network addresses; and it never resets, since each short
# query would otherwise reset it as it ends, and a window connecting just
# then is turned away. Its messages go to LOG.
start_x_server() {
    local cookie=$1 log=$2 n
    display=
    for n in $(seq "$3" "$4"); do
        { [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; } && continue
        display=:$n
        : >"$cookie"
        xauth -q -f "$cookie" add "$display" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
        Xvfb "$display" -auth "$cookie" -noreset -screen 0 800x600x24 -nolisten tcp >"$log" 2>&1 &
        xvfb=$!
        # Ready when it answers a client, not merely when its socket exists.
        for _ in $(seq 200); do
            XAUTHORITY=$cookie DISPLAY=$display xprop -root >/dev/null 2>&1 && return 0
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.1
        done
        # A server that ends before it answers (its number taken where no
        # lock file shows) gives way to the next free number.
        echo "--- Xvfb $display (still running: $(kill -0 "$xvfb" 2>/dev/null && echo yes || echo no)):"
        cat "$log"
        { kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; } || true
        xvfb= display=
    done
    fail "no X server answered on any free display number from :$3 to :$4"
}
