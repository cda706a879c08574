#!/usr/bin/env bash
# The notification-area icon as a parent sees it, under Wine on an X display:
# the program's icon in Wine's own notification area, the mouse held over
# it until its tip shows, in each of the three states: outside today's
# hours, filter on, filter off (switched off in the settings window with
# real clicks). Each state is kept as a picture of the icon with its tip
# (tray-outside-hours.png, tray-on.png, tray-off.png in the artifacts
# folder); the three icons must differ.
#
#   tray_states.sh OSTRAND_EXE WINDOW_PROBE_EXE ARTIFACTS_DIR
#
# Needs the Wine prefix and display of scripts/with-throwaway-wine; exits 77
# (skipped) without them.
set -euo pipefail

session=tray_states
source "$(dirname "$0")/session_support.sh"

cp "$program" "$install/ostrand.exe"
mkdir "$install/lists"
: >"$install/raport.txt"

click_at() { xdotool mousemove --sync "$1" "$2" click 1; }
# The mouse to the icon, from elsewhere: a move to where the mouse already
# is never ends a synchronous wait.
point_at_icon() {
  xdotool mousemove 640 900
  xdotool mousemove --sync --window "$tray" 12 10
}
click_control() {  # window class, control name
  local line
  line=$(control "$1" "$2")
  [ -n "$line" ] || fail "no $2 in $1"
  click_at "$(field 7 "$line")" "$(field 8 "$line")"
}

start_program() {
  (cd "$install" && exec wine ostrand.exe) &
  program_pid=$!
  within 20 top_visible TForm1 || fail "the main window did not appear"
  # The start-up hide, after which only the icon is left.
  within 8 top_hidden TForm1 || fail "the main window did not hide"
  tray=$(xdotool search --onlyvisible --name 'Wine System Tray' | head -n 1)
  [ -n "$tray" ] || fail "no notification-area icon"
}

# Opens the settings from the main window ("Ustaw hasło": no password is
# set), brought back with the icon's menu and its one item, "Przywróć".
open_settings() {
  local left top right bottom
  point_at_icon
  xdotool click 1
  within 5 top_visible '#32768' || fail "the icon's menu did not open"
  read -r _ left top right bottom <<<"$(probe top '#32768')"
  click_at $(((left + right) / 2)) $(((top + bottom) / 2))
  within 5 top_visible TForm1 || fail "\"Przywróć\" did not bring the main window back"
  click_control TForm1 pass_warn
  within 5 top_visible TForm2 || fail "\"Ustaw hasło\" did not open the settings"
}

close_window() {
  local x y
  read -r x y <<<"$(probe close "$1")"
  [ -n "$y" ] || fail "no close button on $1"
  click_at "$x" "$y"
  within 5 top_hidden "$1" || fail "closing did not hide $1"
}

quit_program() {
  top_visible TForm2 || open_settings
  click_control TForm2 close_iemon
  within 5 top_visible '#32770' || fail "\"Zamknij monitor\" asked nothing"
  # The question's first visible button is Yes.
  local yes
  yes=$(probe children '#32770' | awk -F '\t' '$1 == "Button" && $2 == 1' | head -n 1)
  click_at "$(field 7 "$yes")" "$(field 8 "$yes")"
  within 10 ended || fail "the program did not end"
  program_pid=""
}

# Holds the mouse over the icon until its tip shows, and keeps the icon
# with its tip as $1.png, on a plain background as on a taskbar.
picture_with_tip() {
  # From elsewhere first: a tip shows when the mouse comes to the icon.
  xdotool mousemove 640 900
  within 5 top_hidden tooltips_class32 || fail "an earlier tip stayed"
  point_at_icon
  within 5 top_visible tooltips_class32 || fail "no tip over the icon ($1)"
  local tray_x tray_y tray_height tip_left tip_top tip_right tip_bottom margin=6 icon_width=24
  # The tray's place as X has it (xdotool's counts the frame twice).
  tray_x=$(xwininfo -id "$tray" | awk '/Absolute upper-left X/ {print $NF}')
  tray_y=$(xwininfo -id "$tray" | awk '/Absolute upper-left Y/ {print $NF}')
  tray_height=$(xwininfo -id "$tray" | awk '/Height:/ {print $NF}')
  read -r _ tip_left tip_top tip_right tip_bottom <<<"$(probe top tooltips_class32)"
  import -window root "$install/screen.png"
  convert "$install/screen.png" -crop "${icon_width}x${tray_height}+$tray_x+$tray_y" +repage "$install/$1-icon.png"
  # The first icon's place in the tray, and the tip below it.
  local left=$((tray_x < tip_left ? tray_x : tip_left)) top=$tray_y
  local right=$((tip_right > tray_x + icon_width ? tip_right : tray_x + icon_width)) bottom=$tip_bottom
  convert -size $((right - left + 2 * margin))x$((bottom - top + 2 * margin)) xc:'#d4d0c8' \
    \( "$install/screen.png" -crop "${icon_width}x${tray_height}+$tray_x+$tray_y" +repage \) \
    -geometry "+$((tray_x - left + margin))+$margin" -composite \
    \( "$install/screen.png" -crop "$((tip_right - tip_left))x$((tip_bottom - tip_top))+$tip_left+$tip_top" +repage \) \
    -geometry "+$((tip_left - left + margin))+$((tip_top - top + margin))" -composite \
    "$artifacts/$1.png"
}
differ() { ! compare -metric AE "$install/$1-icon.png" "$install/$2-icon.png" null: 2>/dev/null; }

step "outside today's hours: every day's window empty"
for day in 0 1 2 3 4 5 6; do
  for bound in 0 1; do
    wine reg add 'HKCU\Software\Kestrova\Varnel\Days' /v "$bound$day" /t REG_BINARY /d 0000000000000000 /f \
      >/dev/null 2>&1
  done
done
start_program
picture_with_tip tray-outside-hours
quit_program

step "filter on: the whole day in force"
wine reg delete 'HKCU\Software\Kestrova\Varnel\Days' /f >/dev/null 2>&1
start_program
picture_with_tip tray-on

step "filter off: \"Włącz monitor\" unticked and saved"
open_settings
click_control TForm2 enable_check
click_control TForm2 accept
sleep 0.5
# Both windows closed, as a parent leaves them: a tip shows over the icon
# only while no other program's window is active.
close_window TForm2
close_window TForm1
# Until the icon shows the change (it must, within a few seconds).
within 5 eval 'picture_with_tip tray-off && differ tray-on tray-off' ||
  fail "the icon with the filter off is the icon with it on"
quit_program

step "three different icons"
differ tray-on tray-outside-hours || fail "the icon outside the hours is the icon with the filter on"
differ tray-off tray-outside-hours || fail "the icon outside the hours is the icon with the filter off"
step "passed"
