#!/usr/bin/env bash
# Tries the demo download as its README tells a user to, in one Windows session of scripts/run-windows on an X
# display of its own: unpacks the zip, starts varnolite-demo-service.exe, starts varnolite.exe beside it, types the
# password the README gives into the password dialog and presses Enter. The demo program must log in: the demo
# service accepts the password and then the signal window's first query, and the signal window shows.
# Usage: check_demo_download.sh ZIP SOURCE_DIR WORK_DIR
# Exits 77 (skipped) while the demo download has not been built.
set -euo pipefail
zip=$1 source_dir=$2 work=$3

source "$source_dir/tests/packaging/check_support.sh"

if [[ ! -f $zip ]]; then
    echo "SKIP: $zip has not been built (cmake --build --preset windows)"
    exit 77
fi
(cd "$(dirname "$zip")" && sha256sum --check --strict SHA256SUMS >/dev/null) || fail "SHA256SUMS does not match $zip"

rm -rf "$work"
mkdir -p "$work/demo"
work=$(realpath "$work")
(cd "$work/demo" && cmake -E tar xf "$zip")
listed=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
[[ $listed == "LICENSE.txt README.txt varnolite-demo-service.exe varnolite.exe " ]] || fail "the zip holds $listed"
# The password is the README's line after the one that asks for it.
password=$(tr -d '\r' <"$work/demo/README.txt" | awk 'asked && NF { print $1; exit } /demo password:$/ { asked = 1 }')
[[ -n $password ]] || fail "the README gives no demo password"

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT
display_file="$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
    [[ -s $display_file ]] && break
    sleep 0.1
done
[[ -s $display_file ]] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(cat "$display_file")"
export DISPLAY
twm >"$work/twm.log" 2>&1 &
pids+=($!)

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds=$1 began=$SECONDS
    shift
    until "$@"; do
        ((SECONDS - began < seconds)) || return 1
        sleep 0.5
    done
}
accepted() { (($(grep -c -e '-> accepted' "$work/service.log" 2>/dev/null) >= $1)); }
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_window() { [[ -n $(window "$1") ]]; }

"$source_dir/scripts/run-windows" "$work/demo/varnolite-demo-service.exe" >"$work/service.log" 2>&1 &
service_runner=$!
pids+=("$service_runner")
wait_for 180 grep -q 'listening on' "$work/service.log" || fail "the demo service did not start: $(cat "$work/service.log")"
"$source_dir/scripts/run-windows" --beside "$service_runner" "$work/demo/varnolite.exe" >"$work/program.log" 2>&1 &
pids+=($!)

dialog_title='^Please Enter Password - Varnolite$'
if wait_for 180 has_window "$dialog_title"; then
    dialog=$(window "$dialog_title")
    # The password box and the OK button of the dialog, at the client coordinates the end-to-end suite clicks.
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove $((X + 372)) $((Y + 413)) click 1
    xdotool type --delay 40 "$password"
    xdotool mousemove $((X + 363)) $((Y + 447)) click 1
    wait_for 120 accepted 2 ||
        fail "the demo service did not accept the login and the first refresh: $(cat "$work/service.log")"
    wait_for 60 has_window '^Varnolite$' || fail "no signal window after the login"
else
    fail "no password dialog within 3 minutes: $(cat "$work/program.log")"
fi
grep -q 'wrong password' "$work/service.log" && fail "the demo service refused the README's password"

end_when_failed "the logs are in $work"
echo "the demo download logged in with the README's password and showed its signal window"
