#!/usr/bin/env bash
# The Windows window under Wine on a virtual X screen, as the Qt window is
# tested under Xvfb: it opens with a client area of 396 x 295 showing the
# renderer's picture; the scroll bars' own keys and clicks, F5 and a pasted
# recipe give the renderer's replay; keys pressed while a silent clipboard
# owner is asked still act; Ctrl+C's recipe renders to the screen's picture
# and its PNG carries that recipe exactly;
# a bad recipe shows a box and exits 2; its captions carry as much ink, as
# smoothly, as the Qt window's ($ORVENIT_QT_WINDOW) on the same screen. At 144 and 192 dpi (Wine's
# LogPixels) the client area follows the text-height rule, the picture is the
# renderer's, every pixel of the frames beside the picture and the logo is the
# form's face colour, and the keys do what they do at 96 dpi; at 192 dpi
# the picture starts at x2, filling its frame, Ctrl+0 shows it at x1, and
# that choice is there at the next start, as Ctrl++'s is after it.
#   wine_window_test.sh ORVENIT.EXE LINUX-ORVENIT-RENDER CLOSE-WINDOW SILENT-OWNER DROP-FILE
# Wine's prefix and settings, and ORVENIT_QT_WINDOW, come from the
# environment (cross-windows.sh).
set -euo pipefail
source "$(dirname "$0")/prelude.sh" 1280x1024 -- "$@"

# set_density DPI: the screen density every Windows program started from now on
# sees, as Windows' display settings set it.
set_density() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
        fail "cannot set LogPixels to $1"
    # Wine 10 reads the density only as its server starts.
    restart_wine_server
}
# Nothing remembered but the language, Slovak, which these tests read.
forget_magnification() {
    wine reg delete 'HKCU\Software\Orvenit' /f >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Orvenit' /v language /t REG_SZ /d sk /f >/dev/null 2>&1
}
# The prefix is left as it was found: 96 dpi, nothing remembered.
restore_prefix() {
    set_density 96 2>/dev/null || true
    forget_magnification
}

# same_as_render RENDER-ARGS...: the picture control at (5, 30) shows the
# renderer's picture; picture_left, picture_top and picture_size say where
# and how large it is at other densities and magnifications (--scale).
picture_left=5 picture_top=30 picture_size=256
same_as_render() {
    "$render" "$@" -o "$work/expected.png"
    screen_shows "$picture_left" "$picture_top" "$picture_size" "$work/expected.png" "orvenit-render $*"
}

# face_colour_in NAME LEFT TOP WIDTH HEIGHT: every pixel of that part of the
# client area is the form's face colour (read where nothing else is drawn:
# the client area's top-left pixel). An empty part passes.
face_colour_in() {
    local name=$1 left=$2 top=$3 width=$4 height=$5 face wrong
    [ "$width" -gt 0 ] && [ "$height" -gt 0 ] || return 0
    face=$(import -window root -crop "1x1+$x+$y" +repage -format '%[pixel:p{0,0}]' info:)
    import -window root -crop "${width}x${height}+$((x + left))+$((y + top))" +repage "$work/part.png"
    wrong=$(convert "$work/part.png" -fill white -opaque "$face" -fill black +opaque white \
        -format '%[fx:int(w*h*(1-mean)+0.5)]' info:)
    [ "$wrong" = "0" ] || fail "$wrong pixels of $name are not the form's colour $face"
}

# frames_painted PICTURE-BOX LOGO-BOX (each "left top width height"), LOGO-SIZE: beside
# the picture (256 pixels at the control's top-left) and the logo (LOGO-SIZE
# pixels) their controls show the face colour, never black or nothing.
frames_painted() {
    local pl pt pw ph ll lt lw lh logo=$3
    read -r pl pt pw ph <<<"$1"
    read -r ll lt lw lh <<<"$2"
    face_colour_in "the picture's frame, right" $((pl + 256)) "$pt" $((pw - 256)) "$ph"
    face_colour_in "the picture's frame, below" "$pl" $((pt + 256)) 256 $((ph - 256))
    face_colour_in "the logo's frame, right" $((ll + logo)) "$lt" $((lw - logo)) "$lh"
    face_colour_in "the logo's frame, below" "$ll" $((lt + logo)) "$logo" $((lh - logo))
}

# ink FILE: how many of its pixels are darker than 60 % grey.
ink() { convert "$1" -colorspace gray -threshold 60% -negate -format '%[fx:int(w*h*mean+0.5)]' info:; }
# The captions are bold, as the form has them: "Výška: 10" at (275, 30) has
# more ink than halfway from the regular face's rendering to the bold's.
labels_are_bold() {
    local fonts shown regular bold
    fonts=$(dirname "$0")/../../raster/fonts
    import -window root -crop "70x13+$((x + 275))+$((y + 30))" +repage "$work/label.png"
    shown=$(ink "$work/label.png")
    for face in Regular Bold; do
        convert -size 70x13 xc:white -font "$fonts/LiberationSans-$face.ttf" -density 72 -pointsize 11 +antialias \
            -fill black -annotate +1+10 'Výška: 10' "$work/$face.png"
    done
    regular=$(ink "$work/Regular.png") bold=$(ink "$work/Bold.png")
    [ "$bold" -gt "$regular" ] && [ "$regular" -gt 0 ] || fail "the fonts in $fonts did not draw: $regular, $bold"
    [ $((2 * shown)) -gt $((regular + bold)) ] ||
        fail "the caption is not bold: $shown dark pixels, the regular face has $regular, the bold $bold"
}

# label_ink FILE: "INK SHADED SOLID LEFT RIGHT" of a label on the face colour
# (its top-left pixel): how dark it is in all, in face-to-black steps of one
# pixel; how many pixels are shaded (15 to 85 % of the way to black) and how
# many solid; the first and last column holding a shaded or solid pixel.
label_ink() {
    convert "$1" -colorspace gray -compress none pgm:- | awk '
        NR == 2 { width = $1 } NR > 3 { for (i = 1; i <= NF; i++) value[n++] = $i }
        END {
            face = value[0]; left = width; right = -1
            for (i = 0; i < n; i++) {
                dark = (face - value[i]) / face; if (dark < 0) dark = 0
                ink += dark
                if (dark > 0.15 && dark < 0.85) shaded++; else if (dark >= 0.85) solid++
                if (dark > 0.15) { c = i % width; if (c < left) left = c; if (c > right) right = c }
            }
            printf "%d %d %d %d %d\n", ink + 0.5, shaded, solid, left, right
        }'
}
# The captions bold and smooth as the Qt window draws them, on the same
# screen: "Výška: 10" at (275, 30) in the Qt window ($ORVENIT_QT_WINDOW)
# and here has as much ink (within 15 %), at least two thirds as many shaded
# pixels (smooth, not jagged), at least half as many solid ones (not blurred),
# and the same ink columns within a pixel.
# qt_label: the Qt window's caption, shown alone before Wine's window.
qt_label() {
    local qt=${ORVENIT_QT_WINDOW:-} qt_pid qt_wid wx wy
    [ -x "$qt" ] || fail "ORVENIT_QT_WINDOW does not name the Qt window to compare the labels with: '$qt'"
    mkdir -p -m 700 "$work/qt-runtime"
    XDG_RUNTIME_DIR=$work/qt-runtime XDG_CONFIG_HOME=$work/qt-config LANGUAGE=sk LC_ALL=C.UTF-8 "$qt" &
    qt_pid=$!
    for _ in $(seq 300); do
        qt_wid=$(xdotool search --onlyvisible --pid "$qt_pid" --name '^Orvenit / ' 2>/dev/null | head -n 1 || true)
        [ -n "$qt_wid" ] && break
        sleep 0.1
    done
    [ -n "$qt_wid" ] || fail "the Qt window did not show"
    read -r wx wy < <(xwininfo -id "$qt_wid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { print x, $4 }')
    settled "$work/qt-label.png" "70x13+$((wx + 275))+$((wy + 30))"
    "$close_window" "$qt_wid"
    wait "$qt_pid" || fail "the Qt window exited $? when closed"
}
labels_as_the_qt_window_draws_them() {
    local ours theirs theirs_ink theirs_shaded theirs_solid theirs_left theirs_right ink shaded solid left right
    import -window root -crop "70x13+$((x + 275))+$((y + 30))" +repage "$work/label.png"
    read -r theirs_ink theirs_shaded theirs_solid theirs_left theirs_right < <(label_ink "$work/qt-label.png")
    read -r ink shaded solid left right < <(label_ink "$work/label.png")
    theirs="ink $theirs_ink, $theirs_shaded shaded, $theirs_solid solid, columns $theirs_left-$theirs_right"
    ours="ink $ink, $shaded shaded, $solid solid, columns $left-$right"
    [ "$theirs_solid" -gt 0 ] && [ "$theirs_shaded" -gt 0 ] || fail "the Qt window's caption has no ink: $theirs"
    [ $((100 * ink)) -ge $((85 * theirs_ink)) ] && [ $((100 * ink)) -le $((115 * theirs_ink)) ] &&
        [ $((3 * shaded)) -ge $((2 * theirs_shaded)) ] && [ $((2 * solid)) -ge "$theirs_solid" ] &&
        [ $((left - theirs_left)) -le 1 ] && [ $((theirs_left - left)) -le 1 ] &&
        [ $((right - theirs_right)) -le 1 ] && [ $((theirs_right - right)) -le 1 ] ||
        fail "the caption is not drawn as the Qt window draws it: here $ours; the Qt window $theirs"
    echo "the caption \"Výška: 10\": here $ours; the Qt window $theirs"
}

# menus: "X Y W H" of each menu shown, one a line (Wine's menus are
# override-redirect X windows).
menus() {
    local w
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
            /Width:/ { w = $2 } /Height:/ { h = $2 } /Override Redirect State: yes/ { print x, y, w, h }'
    done
}
# wait_for_menu N [OTHER]: waits until N menus are shown; mx, my, mw and mh
# are then one of them, not OTHER ("X Y W H").
wait_for_menu() {
    local list
    for _ in $(seq 100); do
        list=$(menus)
        [ "$(grep -c . <<<"$list")" = "$1" ] && break
        sleep 0.1
    done
    [ "$(grep -c . <<<"$list")" = "$1" ] || fail "$1 menus were not shown: $list"
    [ "$1" = 0 ] && return 0
    read -r mx my mw mh < <(grep -vxF "${2:-none}" <<<"$list" | tail -n 1)
}
# settled FILE CROP: that part of the screen once two shots 0.1 s apart are
# the same (a menu just shown is drawn whole).
settled() {
    import -window root -crop "$2" +repage "$1"
    for _ in $(seq 50); do
        sleep 0.1
        import -window root -crop "$2" +repage "$work/again.png"
        [ "$(compare -metric AE "$1" "$work/again.png" null: 2>&1)" = 0 ] && return 0
        mv "$work/again.png" "$1"
    done
    fail "the screen kept changing at $2"
}
# columns FILE: one character a column, # where it holds a dark pixel.
columns() {
    convert "$1" -colorspace gray -threshold 60% -negate -scale "x1!" -threshold 0 txt:- |
        awk -F'[ ,:]+' 'NR > 1 { printf "%s", ($0 ~ /#FFFFFF|white/) ? "#" : "." } END { print "" }'
}
# The picture's menu (Shift+F10, at the picture's middle) in the form's font:
# its first text as wide as Liberation Sans draws it at 11 pixels (to a
# pixel either way: Wine and FreeType smooth the ends differently); and each
# key clear of its text, the longest ("Kopírovať obrázok a recept", Ctrl+C)
# included, the fourth row after Späť and Znova. Rows are 19 pixels high
# below a 3-pixel edge.
menu_is_legible() {
    local fonts row text gap
    fonts=$(dirname "$0")/../../raster/fonts
    xdotool windowfocus --sync "$wid"
    xdotool key shift+F10
    wait_for_menu 1
    [ "$mx $my" = "$((x + 133)) $((y + 158))" ] || fail "the menu opened at $mx, $my, not at the picture's middle"
    main_menu="$mx $my $mw $mh"
    settled "$work/menu.png" "${mw}x${mh}+$mx+$my"
    xdotool key Escape
    wait_for_menu 0
    convert -size 120x19 xc:white -font "$fonts/LiberationSans-Regular.ttf" -density 72 -pointsize 11 \
        -fill black -annotate +2+13 'Nová variácia' "$work/text.png"
    text=$(columns "$work/text.png" | sed 's/^\.*//; s/\.*$//')
    [ "${#text}" -gt 0 ] || fail "the font in $fonts did not draw"
    convert "$work/menu.png" -crop "$((mw - 3))x19+0+3" +repage "$work/row.png"
    row=$(columns "$work/row.png" | sed 's/^\.*//; s/\.\{6,\}.*//')
    [ "${#row}" -ge $((${#text} - 1)) ] && [ "${#row}" -le $((${#text} + 1)) ] ||
        fail "the menu's \"Nová variácia\" is ${#row} pixels wide, ${#text} in the form's font"
    convert "$work/menu.png" -crop "$((mw - 3))x19+0+60" +repage "$work/row.png"
    gap=$(columns "$work/row.png" | sed 's/^\.*//; s/\.*$//' | grep -o '\.*' | awk '{ if (length > n) n = length } END { print n + 0 }')
    [ "$gap" -ge 8 ] || fail "the menu's Ctrl+C is $gap pixels from its text"
}

# At 96 dpi only x1 fits: in the Zväčšenie submenu "Zväčšiť" and "Zmenšiť",
# its last two rows, are drawn in the grey of disabled items: text lighter
# than 30 % grey, none as dark as an enabled item's.
steps_that_cannot_act_are_grey() {
    local dark grey
    xdotool windowfocus --sync "$wid"
    xdotool key shift+F10
    wait_for_menu 1
    # The last item is the language's submenu, the one before it Zväčšenie.
    xdotool key Up Up Right
    wait_for_menu 2 "$main_menu"
    settled "$work/submenu.png" "${mw}x${mh}+$mx+$my"
    xdotool key Escape Escape
    wait_for_menu 0
    # Its last two rows of 19 pixels, above a 3-pixel edge, clear of the check column.
    convert "$work/submenu.png" -crop "$((mw - 30))x38+20+$((mh - 41))" +repage "$work/steps.png"
    dark=$(convert "$work/steps.png" -colorspace gray -threshold 30% -negate -format '%[fx:int(w*h*mean+0.5)]' info:)
    grey=$(convert "$work/steps.png" -colorspace gray -threshold 80% -negate -format '%[fx:int(w*h*mean+0.5)]' info:)
    [ "$dark" = 0 ] && [ "$grey" -gt 20 ] ||
        fail "Zväčšiť and Zmenšiť are not drawn disabled: $dark dark and $grey grey pixels"
}

# save_as NAME: Ctrl+S, NAME typed over the save dialog's suggested name,
# Enter; returns once the dialog has gone.
save_as() {
    local dialog
    xdotool windowfocus --sync "$wid"
    xdotool key ctrl+s
    dialog=$(shown_window 'Uložiť obrázok' 300)
    [ -n "$dialog" ] || fail "no save dialog appeared for $1"
    sleep 0.5
    xdotool windowfocus --sync "$dialog"
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    window_gone 'Uložiť obrázok' 100 || fail "the save dialog stayed open after $1"
}
wait_for_file() { for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.1; done; }
# The first save goes to the user's Pictures folder, not the working folder;
# a typed .svg is an SVG whatever the filter (PNG x1 first); the next save
# opens where the last one saved, with its format.
saves_where_asked() {
    local first
    # A run that failed before its clean-up left its file there: the dialog
    # would ask to replace it and stay open.
    find -L "$WINEPREFIX/drive_c/users" -maxdepth 3 -path '*/Pictures/prvy.png' -print0 2>/dev/null | xargs -0 -r rm -f
    save_as prvy
    # The file is written once the dialog has gone.
    for _ in $(seq 100); do
        first=$(find -L "$WINEPREFIX/drive_c/users" -maxdepth 3 -path '*/Pictures/prvy.png' 2>/dev/null | head -n 1)
        [ -n "$first" ] && break
        sleep 0.1
    done
    [ -n "$first" ] || fail "the first save did not go to the Pictures folder"
    head -c 4 "$first" | grep -q PNG || fail "the first save is not a PNG"
    rm -f "$first"
    save_as "Z:${work//\//\\}\\plants.svg"
    wait_for_file "$work/plants.svg"
    [ -f "$work/plants.svg" ] || fail "plants.svg typed with the PNG filter was not written as such: $(ls "$work")"
    [ "$(head -c 5 "$work/plants.svg")" = "<?xml" ] || fail "plants.svg is not an SVG"
    save_as znova
    wait_for_file "$work/znova.svg"
    [ -f "$work/znova.svg" ] || fail "the next save did not open in the last folder with its format: $(ls "$work")"
}

# The sliders' keys and F5, as the keyboard gives them at any density.
key_moves=(--move vyska=11 --move vyska=12 --move vyska=13 --move vyska=12 --move linearita=20 --move linearita=19
           --move linearita=-20)
press_slider_keys() {
    xdotool windowfocus --sync "$wid"
    xdotool key Right Right      # the height slider has the focus: 10 -> 12
    xdotool key Next Prior       # a page is one step: 13, then 12
    xdotool key Tab End          # linearity to its end: 20
    xdotool key Left Home        # Home at the start after a step: 19, then -20
}

# A clipboard owner that never answers, while Wine's clipboard holds nothing
# of its own it could hand out instead: the error box comes, and the two steps
# of the height slider pressed right after Ctrl+V are not lost to it.
start_window
# (Wine asks a new owner for its formats at once, before any paste.)
take_clipboard_silently
paste_from_silent_owner
same_as_render --move vyska=11 --move vyska=12
echo "a paste from a silent owner asked it for: $(tail -n +2 "$work/requests" | paste -sd ' ')"
kill "$owner"
wait "$owner" 2>/dev/null || true
owner=
close_and_expect_zero

qt_label
start_window
[ "$(xdotool getwindowname "$wid")" = "Orvenit / Klíčok" ] || fail "title is '$(xdotool getwindowname "$wid")'"
[ "${w}x$h" = "396x295" ] || fail "client area ${w}x$h"
same_as_render
labels_are_bold
labels_as_the_qt_window_draws_them
menu_is_legible
steps_that_cannot_act_are_grey
saves_where_asked

frames_painted "5 30 256 256" "300 225 66 66" 64
press_slider_keys
click 383 143                # the right arrow of the length slider: 2 -> 3
click 300 183                # the track left of the sub-linearity thumb: 0 -> -1
moves=("${key_moves[@]}" --move dlzka=3 --move sub=-1)
same_as_render "${moves[@]}"
xdotool key F5               # the same values, new random branches
same_as_render "${moves[@]}" --again

# A recipe pasted from the clipboard.
printf 'orv1.v20.l-7.d40.s90.r12345.f0' | xclip -selection clipboard
xdotool key ctrl+v
same_as_render --recipe orv1.v20.l-7.d40.s90.r12345.f0

# The thumb dragged to the end of its track: each position on the way draws a
# picture, so the recipe Ctrl+C copies tells how many; it must be at 180 and
# render to the screen's picture.
thumb=$((275 + 16 + 68 * (90 + 140) / 320 + 8))
xdotool mousemove --sync $((x + thumb)) $((y + 183)) mousedown 1
for to in 20 45 70; do
    sleep 0.2
    xdotool mousemove --sync $((x + thumb + to)) $((y + 183))
done
sleep 0.2
xdotool mouseup 1
xdotool key ctrl+c
recipe=$(clipboard_recipe)
case "$recipe" in *.s180.*) ;; *) fail "the dragged thumb did not reach 180: $recipe" ;; esac
same_as_render --recipe "$recipe"
# The PNG beside the bitmap (the registered "PNG" format, which Wine offers X
# as image/png) carries the recipe, and the renderer finds it exact.
timeout 5 xclip -selection clipboard -o -t image/png >"$work/copied.png" || fail "no PNG on the clipboard"
checked=$("$render" --check "$work/copied.png") || fail "the clipboard's PNG: $checked"
case "$checked" in *"is exact: $recipe at x1") ;; *) fail "the clipboard's PNG: $checked" ;; esac
close_and_expect_zero

# other_density DPI CLIENT-W CLIENT-H PICTURE-BOX LOGO-BOX: the window at that
# density, its keys and F5.
other_density() {
    local dpi=$1 box=$4
    set_density "$dpi"
    start_window
    [ "${w}x$h" = "$2x$3" ] || fail "client area ${w}x$h at $dpi dpi"
    read -r picture_left picture_top _ <<<"$box"
    picture_size=256
    same_as_render
    frames_painted "$box" "$5" 64
    press_slider_keys
    same_as_render "${key_moves[@]}"
    xdotool key F5
    same_as_render "${key_moves[@]}" --again
}

# With x2 remembered from a denser screen, the keys that cannot change the
# size shown at 96 dpi change nothing, the remembered choice included.
wine reg add 'HKCU\Software\Orvenit' /v magnification /t REG_DWORD /d 2 /f >/dev/null 2>&1 ||
    fail "cannot remember x2 in the registry"
start_window
xdotool windowfocus --sync "$wid"
xdotool key ctrl+plus ctrl+minus ctrl+0
same_as_render
close_and_expect_zero
remembered=$(wine reg query 'HKCU\Software\Orvenit' /v magnification 2>/dev/null | tr -d '\r' |
    awk '$1 == "magnification" { print $3 }')
[ "$remembered" = "0x2" ] || fail "keys that changed nothing at 96 dpi remembered '$remembered', not x2"
forget_magnification

# Scaled by 20 / 13 and 25 / 13 (the form font's text height at 17 and 22
# pixels over 13): picture and logo stay at x1 in controls that hold them
# with room to spare.
other_density 144 609 454 "8 46 394 394" "462 346 101 102"
close_and_expect_zero

# With nothing remembered x2 fills the picture's frame, Bevel1's box,
# exactly; Ctrl+0 goes back to x1, and that is there at the next start.
set_density 192
start_window
[ "${w}x$h" = "762x567" ] || fail "client area ${w}x$h at 192 dpi"
picture_left=0 picture_top=48 picture_size=512
same_as_render --scale 2
xdotool windowfocus --sync "$wid"
xdotool key ctrl+0
picture_left=10 picture_top=58 picture_size=256
same_as_render
close_and_expect_zero
other_density 192 762 567 "10 58 492 492" "577 433 127 127"
xdotool key ctrl+plus
picture_left=0 picture_top=48 picture_size=512
same_as_render "${key_moves[@]}" --again --scale 2
close_and_expect_zero
# The choice is there at the next start.
start_window
same_as_render --scale 2
close_and_expect_zero
set_density 96

# A bad recipe: one line on standard error, an error box, exit status 2 and no
# window.
refuses_bad_recipe 600 wine "$orvenit" --recipe bogus
echo "Windows window under Wine: passed"
