#!/usr/bin/env bash
# A person's session with ostrand.exe, under Wine on an X display, with real
# mouse clicks and key presses: the main window, its hiding to the
# notification area after three seconds, the icon's menu, a new password
# typed twice and the unlock code it shows, the settings saved, an address
# tested, a list edited, a wrong password, the unlock code written down and
# quitting. Screenshots of both windows are kept in the artifacts folder.
#
#   person_test.sh OSTRAND_EXE WINDOW_PROBE_EXE ARTIFACTS_DIR
#
# Needs the Wine prefix and display of scripts/with-throwaway-wine; exits 77
# (skipped) without them.
set -euo pipefail

session=person_test
source "$(dirname "$0")/session_support.sh"

# An installation: the program, its lists and last run's report.
cp "$program" "$install/ostrand.exe"
mkdir "$install/lists"
printf '2\r\nxxx\r\nsex\r\n' >"$install/lists/bad_keywords"
printf '1\r\nzly.example\r\n' >"$install/lists/bad_user_sites"
printf '16.12.2026 21:00:00\r\nstary.example\r\nstary tytul\r\n' >"$install/raport.txt"

text_of() { field 9 "$(control "$1" "$2")"; }
shown() { [ "$(field 2 "$(control "$1" "$2")")" = 1 ]; }
shows_text() { [ "$(text_of "$1" "$2")" = "$3" ]; }
registry_has() { wine reg query "$1" /v "$2" >/dev/null 2>&1; }
file_has() { grep -q "$2" "$1"; }
click_at() { xdotool mousemove --sync "$1" "$2" click "${3:-1}"; }
# Clicks the centre of the control of window class $1 named $2, whose text
# must be $3 when given (a button is clicked by what it says, too).
click_control() {
  local line
  line=$(control "$1" "$2") || true
  [ -n "$line" ] || fail "no $2 in $1"
  [ $# -lt 3 ] || [ "$(field 9 "$line")" = "$3" ] || fail "$2 in $1 says \"$(field 9 "$line")\", not \"$3\""
  click_at "$(field 7 "$line")" "$(field 8 "$line")"
}
# Clicks item $3 (from 0) of the list box of window class $1 named $2, at
# the centre of the item's own rectangle.
click_item() {
  local x y
  read -r x y <<<"$(probe item "$1" "$2" "$3")"
  [ -n "$y" ] || fail "no item $3 in $2 of $1"
  click_at "$x" "$y"
}
# Clicks the close button of the window of class $1, where the window says
# its close button is.
click_close_button() {
  local x y
  read -r x y <<<"$(probe close "$1")"
  [ -n "$y" ] || fail "no close button on $1"
  click_at "$x" "$y"
}
# Opens the icon's menu with mouse button $1 and picks its one item,
# "Przywróć"; the main window must come back.
restore_from_tray() {
  xdotool mousemove --sync --window "$tray" 12 10 click "$1"
  within 5 top_visible '#32768' || fail "the icon's menu did not open (button $1)"
  read -r _ left top right bottom <<<"$(probe top '#32768')"
  click_at $(((left + right) / 2)) $(((top + bottom) / 2))
  within 5 top_visible TForm1 || fail "\"Przywróć\" did not bring the main window back (button $1)"
}
# Saves the window of class $1 (with its frame) as $2.png.
screenshot() {
  local rect
  read -r _ left top right bottom <<<"$(probe top "$1")"
  import -window root "$install/screen.png"
  # The window manager draws the frame within the window's own rectangle.
  convert "$install/screen.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$artifacts/$2.png"
}

step "start the program"
(cd "$install" && exec wine ostrand.exe) &
program_pid=$!
within 20 top_visible TForm1 || fail "the main window did not appear"
shown TForm1 pass_warn && shows_text TForm1 pass_warn 'Ustaw hasło' ||
  fail "no \"Ustaw hasło\" on a fresh installation"
sleep 0.5
screenshot TForm1 main-window-first-start

step "three seconds later only the notification-area icon is left"
within 8 top_hidden TForm1 ||
  fail "the main window did not hide"
tray=$(xdotool search --onlyvisible --name 'Wine System Tray' | head -n 1)
[ -n "$tray" ] || fail "no notification-area icon"

step "restore from the icon's menu"
restore_from_tray 3

# The text of the message box now open (its static text).
box_text() { probe children '#32770' | awk -F '\t' '$1 == "Static" {print $9}'; }
# The unlock code a box tells the parent to write down.
code_in_box() { box_text | sed -n 's/.*Zapisz ten kod: \([0-9-]*\).*/\1/p'; }
box_says() { box_text | grep -q "$1"; }
close_box() {
  xdotool key Return
  within 5 top_hidden '#32770' || fail "the box did not close"
}

step "set a password in the settings window, typed twice"
click_control TForm1 pass_warn 'Ustaw hasło'
within 5 top_visible TForm2 || fail "\"Ustaw hasło\" did not open the settings"
shows_text TForm2 new_pass_label 'Nowe hasło:' && shows_text TForm2 new_pass_repeat_label 'Powtórz hasło:' ||
  fail "the new password fields have no labels"
click_control TForm2 new_pass
xdotool type --delay 50 'Tajne1'
# Enter goes on to the second field.
xdotool key Return
xdotool type --delay 50 'Tajne2'
xdotool key Return
within 5 top_visible '#32770' || fail "two different entries were taken without a word"
within 5 box_says 'różnią się' || fail "the box does not say the entries differ: $(box_text)"
close_box
registry_has 'HKCU\Software\Kestrova\Varnel' UserPass && fail "two different entries stored a password"
# The first field has the focus again.
xdotool type --delay 50 'Tajne1'
xdotool key Return
xdotool type --delay 50 'Tajne1'
xdotool key Return
within 5 registry_has 'HKCU\Software\Kestrova\Varnel' UserPass ||
  fail "the password was not stored"
within 5 box_says 'Zapisz ten kod: ' || fail "setting the password showed no unlock code: $(box_text)"
# What the parent writes down.
code=$(code_in_box)
[ -n "$code" ] || fail "the box tells no code to write down"
close_box
[ "$code" = "$(($(wine reg query 'HKCU\Software\Kestrova\Varnel' /v Pass | tr -d '\r' | awk '/Pass/ {print $3}')))" ] ||
  fail "the code shown is not the installation's unlock code"
click_control TForm2 show_unlock_code 'Kod odblokowania...'
within 5 box_says 'Zapisz ten kod: ' || fail "\"Kod odblokowania...\" showed no code: $(box_text)"
[ "$(code_in_box)" = "$code" ] || fail "the code shown again differs"
close_box

step "tick autostart and save"
click_control TForm2 logon_start 'Startuj po zalogowaniu użytkownika'
click_control TForm2 accept 'Zapisz do rejestru'
within 5 registry_has 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' Tarnwell ||
  fail "autostart was not saved"

step "test an address"
shows_text TForm2 porn_key_label 'Adres:' || fail "the address field has no label"
click_control TForm2 porn_key
xdotool type --delay 30 'HTTP://Zly.Example/Strona.html'
xdotool key Return
within 5 shows_text TForm2 type 'Zakazany!' ||
  fail "the address test did not show \"Zakazany!\": $(text_of TForm2 type)"
shows_text TForm2 porn_key zly.example || fail "the address was not reduced to its host: $(text_of TForm2 porn_key)"

step "edit and save the black list of keywords"
# Item 1 is "Słowa kluczowe - czarna lista".
click_item TForm2 lists_list 1
within 5 shows_text TForm2 keys_list 'xxx\nsex\n' ||
  fail "the black list was not shown: $(text_of TForm2 keys_list)"
click_control TForm2 keys_list
xdotool key ctrl+End
xdotool type --delay 30 '  nowe inne'
click_control TForm2 save_list_file 'Zapisz i przeładuj'
within 5 top_visible '#32770' || fail "a line of two words was saved without a word"
probe children '#32770' | grep -q 'ma więcej niż jedno słowo' || fail "the message does not name the fault"
xdotool key Return
within 5 top_hidden '#32770' || fail "the message did not close"
file_has "$install/lists/bad_keywords" nowe && fail "a refused list was saved"
click_control TForm2 keys_list
xdotool key ctrl+End BackSpace BackSpace BackSpace BackSpace BackSpace
click_control TForm2 save_list_file 'Zapisz i przeładuj'
within 5 file_has "$install/lists/bad_keywords" nowe || fail "the list was not saved"
[ "$(cat "$install/lists/bad_keywords")" = $'3\r\nnowe\r\nsex\r\nxxx\r' ] ||
  fail "the saved list is not cleaned and sorted: $(od -c "$install/lists/bad_keywords" | head)"
sleep 0.5
screenshot TForm2 settings-window

step "close both windows: they hide, the program runs on"
click_close_button TForm2
within 5 top_hidden TForm2 || fail "closing did not hide the settings window"
click_close_button TForm1
within 5 top_hidden TForm1 ||
  fail "closing did not hide the main window"
kill -0 "$program_pid" || fail "the program ended on close"

step "restore; a wrong password is told on Enter; the unlock code written down opens the settings"
restore_from_tray 1
sleep 0.5
screenshot TForm1 main-window
click_control TForm1 pass
xdotool type --delay 50 'Tajne'
shown TForm1 wrong_pass && fail "a password still being typed was called wrong"
xdotool key Return
within 5 shown TForm1 wrong_pass || fail "Enter on a wrong password showed nothing"
shows_text TForm1 wrong_pass 'Niepoprawne hasło.' || fail "the message says \"$(text_of TForm1 wrong_pass)\""
top_hidden '#32770' || fail "a wrong password opened a box"
screenshot TForm1 main-window-wrong-password
# The wrong text is selected: the code typed replaces it.
xdotool type --delay 50 "$code"
within 5 top_visible TForm2 || fail "the unlock code written down did not open the settings"
shown TForm1 wrong_pass && fail "the message stayed after the field was edited"

step "monitoring off is shown as such"
click_control TForm2 enable_check 'Włącz monitor'
click_control TForm2 accept 'Zapisz do rejestru'
within 5 shows_text TForm2 is_it_time '( Nie obowiązuje )' ||
  fail "the schedule label says \"$(text_of TForm2 is_it_time)\" with monitoring off"

step "quitting asks first, and No keeps the filter"
click_control TForm2 close_iemon 'Zamknij monitor'
within 5 top_visible '#32770' || fail "\"Zamknij monitor\" asked nothing"
probe children '#32770' | grep -q 'Zamknąć monitor?' || fail "the question is not about ending the filter"
# The box's visible buttons: Yes, then No.
answer_question() {
  local line
  line=$(probe children '#32770' | awk -F '\t' '$1 == "Button" && $2 == 1' | sed -n "$1p")
  [ -n "$line" ] || fail "no button $1 in the question"
  click_at "$(field 7 "$line")" "$(field 8 "$line")"
}
answer_question 2
within 5 top_hidden '#32770' || fail "the question stayed after No"
sleep 1
ended && fail "No ended the program"

step "quit the monitor and find the report"
click_control TForm2 close_iemon 'Zamknij monitor'
within 5 top_visible '#32770' || fail "\"Zamknij monitor\" asked nothing the second time"
answer_question 1
within 10 ended || fail "the program did not end"
program_pid=""
grep -q 'stary.example' "$install/raport.txt" || fail "the report file lost its entries"
step "passed"
