#!/usr/bin/env bash
# Types into the daily memo, a new schedule and a new ToDo item through a real
# input method (ibus with Mozc, under Xvfb) the way a person does, changes the
# day, presses OK or switches the data folder while a word is still being
# converted, quits, and checks what reached the memo, schedule and ToDo files.
#
# Run as root from the repository root on Debian 12, after building:
#   sudo tools/ime-check.sh [BUILD_DIR] [RESULTS_DIR]
# BUILD_DIR defaults to build; RESULTS_DIR to BUILD_DIR/ime-check-results
# (a screenshot per step and a log). QM_IME_KEEP=1 keeps the scratch folder.
# Exit status 0 only when every check passed.
set -euo pipefail

build_dir=${1:-build}
results=${2:-$build_dir/ime-check-results}
run_user=qmime
# A fixed day whose month does not start on the first weekday column, so the
# cells clicked below are the same on every run.
fake_now="2025-07-16 10:00:00"
today=20250716
clicked_day=20250723 # one row below today in the month grid
next_day=20250717
# The window is placed and sized by settings.cnf; the positions below are
# offsets inside it, measured on Debian 12 with fonts-noto-cjk.
win_w=1000
win_h=700
editor_xy=(840 615)     # daily memo editor
next_day_xy=(661 40)    # 翌日 on the date bar
file_menu_xy=(40 11)    # ファイル
folder_menu_xy=(85 36)  # its データフォルダ sub-menu
second_folder_xy=(400 87) # the second registered folder in that sub-menu
grid_left=83            # month grid: left edge, width, first week row, height
grid_width=592
grid_top=138
grid_height=538
header_probe_xy=(300 128) # inside the black weekday row of the grid
emoji_candidate=7

die() { echo "ime-check: $*" >&2; exit 2; }

[ "$(id -u)" -eq 0 ] || die "run as root: it installs packages and makes a throwaway user"
binary=$build_dir/app/quillmere
[ -x "$binary" ] || die "$binary not found; build first or give the build folder"

packages=(ibus ibus-mozc mozc-server xvfb xauth xdotool x11-utils xclip dbus-daemon dbus-x11
          imagemagick faketime fonts-noto-cjk fonts-noto-color-emoji libqt6gui6 qt6-qpa-plugins)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
faketime_lib=$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketime\.so\.1$' | head -n 1)
[ -n "$faketime_lib" ] || die "libfaketime.so.1 not found"

created_user=0
if ! id "$run_user" >/dev/null 2>&1; then
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$run_user"
    created_user=1
fi

mkdir -p "$results"
results=$(realpath "$results")
rm -f "$results"/[0-9][0-9]-[ab]-*.png "$results"/log.txt
work=$(mktemp -d /tmp/quillmere-ime.XXXXXX)
chmod 755 "$work"
home=$work/home
runtime=$work/runtime
mkdir -p "$home/.config/mozc" "$runtime" "$work/tmp" "$work/shots"
# The throwaway user cannot be relied on to reach the build tree; a copy is
# also safe from a rebuild while the check runs.
cp "$binary" "$work/quillmere"
cat >"$home/.config/mozc/ibus_config.textproto" <<'EOF'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
EOF
chown -R "$run_user:$run_user" "$work"
chmod 700 "$home" "$runtime" "$work/tmp"
mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix

display_no=90
while [ -e "/tmp/.X11-unix/X$display_no" ] || [ -e "/tmp/.X$display_no-lock" ]; do
    display_no=$((display_no + 1))
done
display=":$display_no"

base_env=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config"
          XDG_RUNTIME_DIR="$runtime" TMPDIR="$work/tmp" LANG=C.UTF-8 DISPLAY="$display"
          DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus")
as_user() { runuser -u "$run_user" -- env -i "${base_env[@]}" "$@"; }
xdo() { DISPLAY=$display xdotool "$@"; }

app_pid=""
failures=0
passes=0
log() { echo "$*" | tee -a "$results/log.txt"; }

cleanup() {
    local status=$?
    set +e
    # Everything the throwaway user runs was started here (mozc_server and
    # ibus fork themselves, so their ids are only known through the user).
    local pids
    pids=$(ps -u "$run_user" -o pid= 2>/dev/null)
    [ -n "$pids" ] && kill $pids 2>/dev/null
    for _ in $(seq 30); do
        pids=$(ps -u "$run_user" -o pid= 2>/dev/null)
        [ -z "$pids" ] && break
        sleep 0.1
    done
    [ -n "$pids" ] && kill -9 $pids 2>/dev/null
    cp "$work"/shots/*.png "$results/" 2>/dev/null
    [ "$created_user" -eq 1 ] && userdel "$run_user" 2>/dev/null
    if [ "${QM_IME_KEEP:-0}" = 1 ]; then echo "scratch folder kept: $work"; else rm -rf "$work"; fi
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

check() { # name, then a command that succeeds when the check holds
    local name=$1
    shift
    if "$@"; then
        log "PASS  $name"
        passes=$((passes + 1))
    else
        log "FAIL  $name"
        failures=$((failures + 1))
    fi
}

shot_no=0
shot() {
    shot_no=$((shot_no + 1))
    local file
    file=$(printf '%s/shots/%02d-%s.png' "$work" "$shot_no" "$1")
    DISPLAY=$display import -window root "$file" 2>/dev/null || true
}

# --- the desktop session -----------------------------------------------------
as_user Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
DISPLAY=$display xdpyinfo >/dev/null 2>&1 || die "Xvfb did not start on $display"
as_user dbus-daemon --session --address="unix:path=$runtime/bus" --nofork --nopidfile >"$work/dbus.log" 2>&1 &
for _ in $(seq 50); do [ -S "$runtime/bus" ] && break; sleep 0.1; done
as_user ibus-daemon -drx >"$work/ibus-daemon.log" 2>&1
# Asking for the engine before the daemon has its engine list cancels the
# engine's start for good, so wait for the list first.
for _ in $(seq 60); do
    as_user ibus list-engine 2>/dev/null | grep -q 'mozc-jp' && break
    sleep 0.5
done
sleep 1
engine_ok=0
for _ in $(seq 10); do
    # Its exit status is 1 even when the engine was set: ask back instead.
    as_user ibus engine mozc-jp >>"$work/ibus.log" 2>&1 || true
    if [ "$(as_user ibus engine 2>>"$work/ibus.log")" = mozc-jp ]; then
        engine_ok=1
        break
    fi
    sleep 1
done
[ "$engine_ok" = 1 ] || die "ibus could not switch to mozc-jp"
log "session: Xvfb $display, ibus $(as_user ibus version 2>/dev/null | awk '{print $NF}'), engine mozc-jp"

# --- the program ---------------------------------------------------------------
prepare_folder() { # name: a fresh program folder and data folder
    local prog=$work/$1
    mkdir -p "$prog/data"
    printf '[SETTINGS]\r\nDataFolder=%s/\r\nShowSprash=0\r\nShowScheduleOnStartUp=0\r\nWindowState=0\r\nWidth=%d\r\nHeight=%d\r\nLeft=0\r\nTop=0\r\n' \
        "$prog/data" "$win_w" "$win_h" >"$prog/settings.cnf"
    chown -R "$run_user:$run_user" "$prog"
}

win_x=0
win_y=0
start_app() { # name of the folder made by prepare_folder
    local prog=$work/$1
    rm -f "$prog/app.pid"
    as_user QUILLMERE_HOME="$prog" QT_QPA_PLATFORM=xcb QT_IM_MODULE=ibus XMODIFIERS=@im=ibus \
        LD_PRELOAD="$faketime_lib" FAKETIME="@$fake_now" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        bash -c 'echo $$ >"$1"; exec "$2"' sh "$prog/app.pid" "$work/quillmere" >>"$prog/app.log" 2>&1 &
    for _ in $(seq 50); do [ -s "$prog/app.pid" ] && break; sleep 0.1; done
    app_pid=$(cat "$prog/app.pid")
    local win=""
    for _ in $(seq 100); do
        win=$(xdo search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) && [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || { log "the program showed no window"; return 1; }
    eval "$(xdo getwindowgeometry --shell "$win")"
    win_x=$X
    win_y=$Y
    # Start-up finishes after the first picture; typing before it would race.
    sleep 2
    xdo windowfocus --sync "$win" 2>/dev/null || true
}

app_running() { [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; }

wait_exit() { # seconds; succeeds when the program ended in time
    local tenths=$(($1 * 10))
    for _ in $(seq "$tenths"); do app_running || return 0; sleep 0.1; done
    ! app_running
}

stop_app() { # SIGTERM, then SIGKILL for a program that ignores it
    app_running || return 0
    kill -TERM "$app_pid" 2>/dev/null || true
    wait_exit 5 && return 0
    log "      (the program did not end on SIGTERM within 5 s; killed)"
    kill -KILL "$app_pid" 2>/dev/null || true
    wait_exit 2 || true
}

click() { xdo mousemove $((win_x + $1)) $((win_y + $2)) click 1; sleep 0.6; }
click_cell() { # column 0-6, week row 1-6
    click $((grid_left + grid_width * $1 / 7 + grid_width / 14)) $((grid_top + grid_height * ($2 - 1) / 6 + grid_height / 12))
}
type_keys() { xdo type --delay 90 "$1"; sleep 0.4; }
key() { xdo key --delay 120 "$@"; sleep 0.4; }

layout_ok() { # the grid's black weekday row is where the clicks expect it
    local rgb
    rgb=$(DISPLAY=$display import -window root -crop "1x1+$((win_x + header_probe_xy[0]))+$((win_y + header_probe_xy[1]))" txt:- 2>/dev/null | tail -n 1)
    [[ $rgb == *"#000000"* ]]
}

# --- memo files ----------------------------------------------------------------
memo_text() { # data folder, YYYYMMDD: the memo decoded to UTF-8 (empty when absent)
    local f=$1/Memo/$2.txt
    [ -f "$f" ] || return 0
    if [ "$(head -c 3 "$f" | od -An -tx1 | tr -d ' \n')" = efbbbf ]; then
        tail -c +4 "$f" | tr -d '\r'
    else
        iconv -f CP932 -t UTF-8 "$f" | tr -d '\r'
    fi
}
has() { [[ $(memo_text "$1" "$2") == *"$3"* ]]; }
lacks_all() { # data folder, day, words...: the day's memo holds none of them
    local text
    text=$(memo_text "$1" "$2")
    shift 2
    local w
    for w in "$@"; do [[ $text == *"$w"* ]] && return 1; done
    return 0
}
others_lack() { # data folder, the day it belongs to, words...: no other memo holds them
    local data=$1 own=$2 f day
    shift 2
    for f in "$data"/Memo/*.txt; do
        [ -e "$f" ] || continue
        day=$(basename "$f" .txt)
        [ "$day" = "$own" ] && continue
        lacks_all "$data" "$day" "$@" || { log "      $day.txt holds: $(memo_text "$data" "$day" | head -c 200)"; return 1; }
    done
}
show_memo() { log "      $2.txt: $(memo_text "$1" "$2" | tr '\n' '|' | head -c 200)"; }

# --- story A: a word still being converted when the day changes --------------
# The day changes by a click on the month grid or by the 翌日 button. The
# Ctrl+Alt+X shortcut is not among them: Mozc takes that key while it is
# converting, so the day never changes that way.
story_a() { # name, how the day changes: click | button
    local name=$1 how=$2 data=$work/$1/data
    log "-- story A ($how): 買い物 committed, ぎゅうにゅう pending, then the day changes"
    prepare_folder "$name"
    start_app "$name" || { failures=$((failures + 1)); return; }
    check "A/$how: month grid where expected (layout)" layout_ok
    click "${editor_xy[@]}"
    type_keys kaimono
    key space
    key Return
    type_keys gyuunyuu
    shot "$name-composing"
    local other=$next_day
    case $how in
        click) click_cell 3 4; other=$clicked_day ;;
        button) click "${next_day_xy[@]}" ;;
    esac
    sleep 1
    shot "$name-day-changed"
    if [ "$how" = button ]; then
        # As a person would: Return to finish the word they believe they are typing.
        key Return
        shot "$name-return"
    fi
    # A word typed now proves the day did change: it must land in the new day.
    click "${editor_xy[@]}"
    type_keys asita
    key Return
    shot "$name-new-day-typed"
    if [ "$how" = click ]; then
        quit_by_menu "$name"
        check "A/$how: ファイル → 終了 ends the program within 5 s" test "$quit_ok" = 1
    else
        local started=$SECONDS
        stop_app
        check "A/$how: SIGTERM ends the program within 5 s" test $((SECONDS - started)) -le 5
    fi
    stop_app
    show_memo "$data" "$today"
    show_memo "$data" "$other"
    check "A/$how: the day changed to $other (あした typed after the change is in $other.txt)" has "$data" "$other" あした
    check "A/$how: $today.txt keeps the committed 買い物" has "$data" "$today" 買い物
    check "A/$how: the pending word was committed into $today.txt" \
        bash -c '[[ $1 == *ぎゅうにゅう* || $1 == *牛乳* ]]' sh "$(memo_text "$data" "$today")"
    check "A/$how: $other.txt holds nothing typed on $today" lacks_all "$data" "$other" 買い物 ぎゅうにゅう 牛乳
    check "A/$how: no other day's memo holds it" others_lack "$data" "$today" 買い物 ぎゅうにゅう 牛乳
}

quit_ok=0
quit_by_menu() { # name for the screenshots; sets quit_ok when the program ended within 5 s
    click "${file_menu_xy[@]}"
    shot "$1-file-menu"
    key x
    quit_ok=0
    wait_exit 5 && quit_ok=1
    shot "$1-after-quit"
}

# --- story B: a character CP932 lacks, then exit --------------------------------
clipboard() { DISPLAY=$display timeout 3 xclip -o -selection clipboard 2>/dev/null || true; }
editor_text() { # the memo editor's whole text, read through the clipboard
    key ctrl+a
    key ctrl+c
    sleep 0.3
    clipboard
}

story_b() {
    local name=b data=$work/b/data
    log "-- story B: 寿司🍣です, another day, then ファイル → 終了"
    prepare_folder "$name"
    start_app "$name" || { failures=$((failures + 1)); return; }
    click "${editor_xy[@]}"
    # With a fresh Mozc history 🍣 is the seventh candidate for すし. The
    # choice is read back, since a walk through the list cannot be: each
    # commit teaches Mozc and reorders the list.
    type_keys susi
    key space Return
    type_keys susi
    local i got
    for i in $(seq "$emoji_candidate"); do xdo key space; sleep 0.2; done
    shot b-candidates
    key Return
    got=$(editor_text)
    key End
    if [ "$got" != "寿司🍣" ]; then
        log "      Mozc gave $got, not 寿司🍣; typing 寿司🍣 as committed text instead"
        key ctrl+a BackSpace
        xdo type --delay 150 "寿司🍣"
        sleep 0.4
    fi
    type_keys desu
    key Return
    got=$(editor_text)
    key End
    shot b-typed
    check "B: the editor holds 寿司🍣です before the day changes (typing)" test "$got" = "寿司🍣です"
    click_cell 3 4
    sleep 1
    shot b-day-changed
    quit_by_menu b
    check "B: ファイル → 終了 ends the program within 5 s" test "$quit_ok" = 1
    stop_app
    show_memo "$data" "$today"
    check "B: $today.txt reads 寿司🍣です" bash -c '[ "$1" = 寿司🍣です ]' sh "$(memo_text "$data" "$today")"
    check "B: $clicked_day.txt holds nothing of it" lacks_all "$data" "$clicked_day" 寿司 🍣 です
    # After a restart the editor shows what the file holds.
    start_app "$name" || { failures=$((failures + 1)); return; }
    click "${editor_xy[@]}"
    got=$(editor_text)
    shot b-restarted
    log "      after a restart the editor holds: $got"
    check "B: after a restart the memo shows 寿司🍣です" test "$got" = "寿司🍣です"
    stop_app
}

# --- stories C and D: OK pressed in a new item's dialog while a word is still
# being converted ----------------------------------------------------------------
cp932_has() { # file, words...: the file holds each word in CP932
    local f=$1 w
    shift
    for w in "$@"; do grep -qF "$(printf '%s' "$w" | iconv -t CP932)" "$f" || return 1; done
}
cp932_has_any() { # file, words...: the file holds one of the words in CP932
    local f=$1 w
    shift
    for w in "$@"; do cp932_has "$f" "$w" && return 0; done
    return 1
}
window_gone() { ! xdo search --onlyvisible --name "$1" >/dev/null 2>&1; }

# letter, shortcut, dialog caption, OK's offset from the dialog's bottom right
# (x y), data file, committed word and its keys, pending keys, then the words
# the pending keys may have become.
story_ok_converting() {
    local letter=$1 shortcut=$2 caption=$3 ok_dx=$4 ok_dy=$5 file=$6 committed=$7 committed_keys=$8 pending_keys=$9
    shift 9
    local name=${letter,,} data=$work/${letter,,}/data
    log "-- story $letter: $caption, $committed committed, $pending_keys pending, OK clicked"
    prepare_folder "$name"
    start_app "$name" || { failures=$((failures + 1)); return; }
    key "$shortcut"
    local dialog=""
    for _ in $(seq 30); do
        dialog=$(xdo search --onlyvisible --name "$caption" 2>/dev/null | head -n 1) && [ -n "$dialog" ] && break
        sleep 0.2
    done
    [ -n "$dialog" ] || { log "      $caption did not open"; failures=$((failures + 1)); stop_app; return; }
    type_keys "$committed_keys"
    key space Return
    type_keys "$pending_keys"
    shot "$name-composing"
    eval "$(xdo getwindowgeometry --shell "$dialog")"
    xdo mousemove $((X + WIDTH - ok_dx)) $((Y + HEIGHT - ok_dy)) click 1
    sleep 1
    shot "$name-after-ok"
    check "$letter: OK closed $caption" window_gone "$caption"
    stop_app
    check "$letter: $file holds the committed $committed" cp932_has "$data/$file" "$committed"
    check "$letter: the pending word was committed into $file" cp932_has_any "$data/$file" "$@"
}

# --- story E: a word still being converted when the data folder is switched ----
# The menus are opened with the mouse: while Mozc converts, it takes the keys.
story_e() {
    local name=e data=$work/e/data other=$work/e/other
    log "-- story E: 買い物 committed, かいぎ pending, then ファイル → データフォルダ → other"
    prepare_folder "$name"
    mkdir -p "$other"
    printf '[DataFolders]\r\nDataFolderTitle1=main\r\nDataFolderName1=%s/\r\nDataFolderTitle2=other\r\nDataFolderName2=%s/\r\n' \
        "$data" "$other" >>"$work/$name/settings.cnf"
    chown -R "$run_user:$run_user" "$work/$name"
    start_app "$name" || { failures=$((failures + 1)); return; }
    click "${editor_xy[@]}"
    type_keys kaimono
    key space
    key Return
    type_keys kaigi
    shot e-composing
    click "${file_menu_xy[@]}"
    click "${folder_menu_xy[@]}"
    shot e-folder-menu
    click "${second_folder_xy[@]}"
    sleep 2
    shot e-switched
    click "${editor_xy[@]}"
    type_keys asita
    key Return
    shot e-other-typed
    quit_by_menu e
    check "E: ファイル → 終了 ends the program within 5 s" test "$quit_ok" = 1
    stop_app
    show_memo "$data" "$today"
    show_memo "$other" "$today"
    check "E: the folder did switch (あした typed afterwards is in other)" has "$other" "$today" あした
    check "E: main keeps the committed 買い物" has "$data" "$today" 買い物
    check "E: the pending word was committed into main" \
        bash -c '[[ $1 == *かいぎ* || $1 == *会議* ]]' sh "$(memo_text "$data" "$today")"
    check "E: other holds nothing typed in main" lacks_all "$other" "$today" 買い物 かいぎ 会議
}

# Story B first, while Mozc has learnt nothing that reorders its candidates.
story_b
story_a a-click click
story_a a-button button
# OK sits at the right of the bottom row, left of the cancel and help buttons.
story_ok_converting C ctrl+n 予定の新規作成 224 24 schedule.dat 歯医者 haisya kensa けんさ 検査
story_ok_converting D ctrl+u 備忘録の新規作成 223 22 todo.dat 牛乳 gyuunyuu kau かう 買う 飼う
story_e

log "$passes passed, $failures failed"
log "screenshots: $results"
[ "$failures" -eq 0 ]
