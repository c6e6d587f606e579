# Shared by the tests that drive a program's window: the Qt window under
# Xvfb (tests/x11/) and in a Wayland session (tests/wayland/), the Windows
# window under Wine (tests/win32/). Sourced; the caller sets work (a scratch
# folder), pid (the program's, once started) and, on an X screen,
# close_window (the close-window helper).

# Whatever the display.

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }

# collect_status FAILURE: sets status to the ended program's exit status; a
# program (pid) still running is killed, and FAILURE reported.
collect_status() {
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        fail "$1"
    fi
    status=0
    wait "$pid" || status=$?
    pid=
}

# expect_zero_after_close: the window has been closed as a user closes it;
# the program (pid) ends with status 0 within half a minute.
expect_zero_after_close() {
    local status
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    collect_status "the program did not end when its window was closed"
    [ "$status" -eq 0 ] || fail "exit status $status after closing the window"
}

# screen_matches EXPECTED.png FAILURE GRAB...: GRAB writes the part of the
# screen to compare to $work/screen.png; it must equal EXPECTED.png pixel for
# pixel. The screen is read again for a few seconds, so a slow repaint is
# waited for rather than reported; FAILURE is told with the pixels that
# differ.
screen_matches() {
    local expected=$1 failure=$2 diff=""
    shift 2
    for _ in $(seq 25); do
        sleep 0.2
        "$@"
        diff=$(compare -metric AE "$work/screen.png" "$expected" null: 2>&1 || true)
        [ "$diff" = "0" ] && return 0
    done
    fail "$failure in $diff pixels"
}

# recipe_on_clipboard PASTE...: prints the recipe PASTE reads from the
# clipboard. The window owns the clipboard only once it has handled the key,
# so it is asked a few times; each question has its deadline.
recipe_on_clipboard() {
    local recipe=
    for _ in $(seq 25); do
        recipe=$(timeout 5 "$@" 2>/dev/null || true)
        case "$recipe" in orv1.*) echo "$recipe"; return 0 ;; esac
        sleep 0.2
    done
    fail "no recipe on the clipboard: '$recipe'"
}

# On an X screen (Xvfb; Wine draws there too), driven by xdotool.

# wait_for_window TRIES: sets wid to the main window once it shows, polling
# every 0.1 s.
wait_for_window() {
    wid=
    for _ in $(seq "$1"); do
        wid=$(xdotool search --onlyvisible --name '^Orvenit / ' 2>/dev/null | head -n 1 || true)
        [ -n "$wid" ] && return 0
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then fail "no window appeared, though the program runs"; fi
    fail "no window appeared: the program ended"
}

# shown_window TITLE TRIES: prints the id of a visible window titled exactly
# TITLE once one shows, polling every 0.1 s; nothing when none does.
shown_window() {
    local found=
    for _ in $(seq "$2"); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        sleep 0.1
    done
    printf '%s' "$found"
}
# window_gone TITLE TRIES: true once no visible window is titled exactly
# TITLE, polling every 0.1 s; false when one still is.
window_gone() {
    for _ in $(seq "$2"); do
        [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ] && return 0
        sleep 0.1
    done
    return 1
}

# read_geometry: sets x, y, w, h of window wid.
read_geometry() {
    local info
    info=$(xwininfo -id "$wid")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
}

# Closes window wid as a user does and expects the program to exit 0 within
# half a minute.
close_and_expect_zero() {
    "$close_window" "$wid"
    expect_zero_after_close
}

# screen_shows LEFT TOP SIZE EXPECTED.png WHAT: the square of SIZE at (LEFT,
# TOP) in window coordinates is EXPECTED.png.
screen_shows() {
    local left=$1 top=$2 size=$3 expected=$4 what=$5
    screen_matches "$expected" "screen differs from $what" \
        import -window root -crop "${size}x${size}+$((x + left))+$((y + top))" +repage "$work/screen.png"
}

click() {  # a point in window coordinates
    xdotool mousemove --sync $((x + $1)) $((y + $2))
    xdotool click 1
}

# clipboard_recipe [XCLIP-ARGS...]: prints the recipe on the clipboard.
clipboard_recipe() { recipe_on_clipboard xclip -selection clipboard -o "$@"; }

# take_clipboard_silently: the helper $silent_owner takes the clipboard and
# never answers; it writes "owner", then one line per question, to
# $work/requests. Sets $owner to its pid.
take_clipboard_silently() {
    "$silent_owner" >"$work/requests" &
    owner=$!
    for _ in $(seq 100); do
        [ -s "$work/requests" ] && break
        sleep 0.1
    done
    [ "$(head -n 1 "$work/requests")" = owner ] ||
        fail "the silent owner did not take the clipboard: $(cat "$work/requests")"
}

# paste_from_silent_owner: Ctrl+V and at once Right Right in the window; the
# error box must come, and is closed as a user closes it.
paste_from_silent_owner() {
    local box="" started
    xdotool windowfocus --sync "$wid"
    started=$(date +%s%N)
    xdotool key ctrl+v Right Right
    box=$(shown_window Orvenit 300)
    [ -n "$box" ] || fail "no error box for a clipboard that never answers"
    echo "a clipboard that never answers: the error box came after $((($(date +%s%N) - started) / 1000000)) ms"
    "$close_window" "$box"
}

# refuses_bad_recipe TRIES COMMAND...: COMMAND (the program with --recipe
# bogus) is refused as refuses_argument tells.
refuses_bad_recipe() {
    local tries=$1
    shift
    refuses_argument "$tries" "orvenit: --recipe: recipe 'bogus': does not start with orv1." "$@"
}

# refuses_argument TRIES LINE COMMAND...: COMMAND (the program with a bad
# argument) shows an error box and no window, writes one line to standard
# error, LINE (a pattern: * stands for any text), and exits 2. The box is
# closed as a user closes it as soon as it shows; if the program will not go
# within TRIES tenths of a second, it is killed rather than left to hang.
refuses_argument() {
    local tries=$1 line=$2 box="" shown status
    shift 2
    "$@" 2>"$work/err" &
    pid=$!
    for _ in $(seq "$tries"); do
        kill -0 "$pid" 2>/dev/null || break
        [ -z "$(xdotool search --onlyvisible --name '^Orvenit / ' 2>/dev/null || true)" ] || fail "a bad argument opened the window"
        shown=$(xdotool search --onlyvisible --name '^Orvenit$' 2>/dev/null | head -n 1 || true)
        if [ -n "$shown" ]; then
            box=$shown
            "$close_window" "$box"
        fi
        sleep 0.1
    done
    collect_status "the error box for a bad argument did not close"
    [ -n "$box" ] || fail "a bad argument showed no error box (exit status $status; standard error: $(cat "$work/err"))"
    [ "$status" -eq 2 ] || fail "exit status $status for a bad argument"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error for a bad argument: $(cat "$work/err")"
    # shellcheck disable=SC2053 # LINE is a pattern
    [[ "$(cat "$work/err")" == $line ]] || fail "for a bad argument: $(cat "$work/err")"
}
