#!/usr/bin/env bash
# Upgrades the installed program while it runs, as a user who leaves Varnolite open would, in one Windows session of
# scripts/run-windows (the program needs its 32-bit Wine): the installer package of the build is installed per user,
# the installed varnolite.exe is started, and a package of a higher version (built here by the build's own step,
# around another program file) is installed over it. The upgrade must end the running program and leave the new
# version alone in place: the new program file installed, the old product gone, no file replacement left waiting for
# a restart, no varnolite.exe running.
# Usage: check_running_upgrade.sh PACKAGE SOURCE_DIR WORK_DIR -- BUILD_PACKAGE_ARGUMENTS...
# Exits 77 (skipped) while the package has not been built.
set -euo pipefail
package=$1 source_dir=$2 work=$3
shift 3
[[ ${1:-} == -- ]] && shift
step_arguments=("$@")

source "$source_dir/tests/packaging/check_support.sh"

if [[ ! -f $package ]]; then
    echo "SKIP: $package has not been built (cmake --build --preset windows)"
    exit 77
fi
program="$(dirname "$package")/varnolite.exe"
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name { print $2 }'; }

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
cp "$package" "$work/installed.msi"

# The newer version, around another program file so that the one installed can be told from the one replaced.
version=$(property "$package" ProductVersion)
IFS=. read -r major minor patch <<<"$version"
newer_version="$major.$minor.$((patch + 1))"
mkdir -p "$work/newer"
cp "$program" "$work/newer/varnolite.exe"
printf 'newer' >>"$work/newer/varnolite.exe"
cmake "${step_arguments[@]}" "-DPROGRAM=$work/newer/varnolite.exe" "-DOUTPUT_DIR=$work/newer/package" \
    "-DPRODUCT_VERSION=$newer_version" -P "$source_dir/packaging/windows/build_package.cmake" >/dev/null
cp "$(find "$work/newer/package" -name '*.msi')" "$work/newer.msi"
code=$(property "$package" ProductCode)

# The session's first program is Wine's own command interpreter, copied from the root's prefix: scripts/run-windows
# runs a program file it can see, and the prefix it runs in is the root's.
root=$("$source_dir/scripts/windows-root")
cp "$root/opt/varnolite/prefix/drive_c/windows/system32/cmd.exe" "$work/cmd.exe"
cat >"$work/scenario.cmd" <<SCENARIO
@echo off
rem A number right before a redirection would be read as its handle: each line starts with its redirection.
cd /d "%~dp0"
msiexec /i installed.msi /qn /l*v install.log
> results.txt echo install %ERRORLEVEL%
start "" "%LOCALAPPDATA%\\Programs\\Varnolite\\varnolite.exe"
rem The program starts slowly (its 32-bit code runs through an emulator): up to 3 minutes.
set /a tries=0
:wait
set /a tries+=1
tasklist | findstr /i "varnolite.exe" >nul && goto running
if %tries% geq 180 goto upgrade
ping -n 2 127.0.0.1 >nul
goto wait
:running
>> results.txt echo running before
:upgrade
msiexec /i newer.msi /qn /l*v upgrade.log
>> results.txt echo upgrade %ERRORLEVEL%
tasklist > tasks-after.txt
copy /y "%LOCALAPPDATA%\\Programs\\Varnolite\\varnolite.exe" installed-after.exe >nul
reg query "HKLM\\System\\CurrentControlSet\\Control\\Session Manager" /v PendingFileRenameOperations > pending.txt 2>&1
reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$code" > old-entry.txt 2>&1
>> results.txt echo old entry %ERRORLEVEL%
>> results.txt echo done
exit /b 0
SCENARIO
sed -i 's/$/\r/' "$work/scenario.cmd"

# The program opens its password dialog on an X display of its own.
display_file="$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    [[ -s $display_file ]] && break
    sleep 0.1
done
[[ -s $display_file ]] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
(cd "$work" && DISPLAY=":$(cat "$display_file")" VARNOLITE_WINE_UNMANAGED=1 \
    timeout 400 "$source_dir/scripts/run-windows" "$work/cmd.exe" /c scenario.cmd >"$work/run.log" 2>&1) ||
    fail "the session ended with $? (see $work/run.log)"

results=$(tr -d '\r' <"$work/results.txt" 2>/dev/null || true)
grep -q -x 'install 0' <<<"$results" || fail "installing $version failed: $results"
grep -q -x 'running before' <<<"$results" || fail "the installed varnolite.exe never ran: $results"
grep -q -E '^upgrade (0|3010)$' <<<"$results" || fail "upgrading to $newer_version failed: $results"
grep -q -x 'upgrade 3010' <<<"$results" && fail "the upgrade asks for a restart to replace a file in use"
grep -q -x 'done' <<<"$results" || fail "the scenario did not finish: $results"
cmp -s "$work/newer/varnolite.exe" "$work/installed-after.exe" ||
    fail "after the upgrade the installed program is not that of $newer_version"
if grep -q -i 'varnolite.exe' "$work/tasks-after.txt" 2>/dev/null; then
    fail "varnolite.exe still runs after the upgrade"
fi
if grep -q -i 'PendingFileRenameOperations' "$work/pending.txt" 2>/dev/null; then
    fail "a file replacement waits for a restart: $(tr -d '\r' <"$work/pending.txt")"
fi
grep -q -x 'old entry 1' <<<"$results" || fail "$version is still listed after the upgrade"

end_when_failed "the logs are in $work"
echo "upgraded $version to $newer_version while it ran: the program was ended, the new one installed alone"
