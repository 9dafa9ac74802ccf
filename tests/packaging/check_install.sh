#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands there: the paths against the table, the desktop
# entry and the metainfo with their validators, that the names they give lead to installed files, and that the
# release date they and the changelog give is one.
# Usage: check_install.sh BUILD_DIR TABLE WORK_DIR
set -euo pipefail
build_dir=$1 table=$2 work=$3

source "$(dirname "$0")/check_support.sh"

rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log"

grep -v -e '^#' -e '^$' "$table" | sort >"$work/expected.txt"
(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort) >"$work/installed.txt"
diff -u "$work/expected.txt" "$work/installed.txt" || fail "installed files differ from $table (- table, + installed)"

desktop=$(find "$prefix/share/applications" -name '*.desktop' | head -n 1)
metainfo=$(find "$prefix/share/metainfo" -name '*.metainfo.xml' | head -n 1)
[[ -n $desktop && -n $metainfo ]] || { fail "no desktop entry or no metainfo installed"; exit 1; }
app_id=$(basename "$desktop" .desktop)

# Debian 12's validator knows the desktop entry format up to version 1.4 and takes SingleMainWindow (1.5) for an
# unknown key; that one message is expected, any other is a fault.
validator_output=$(desktop-file-validate "$desktop" 2>&1 || true)
unexpected=$(grep -v -F 'key "SingleMainWindow" in group "Desktop Entry", but keys extending the format' <<<"$validator_output" |
    grep . || true)
[[ -z $unexpected ]] || fail "desktop-file-validate: $unexpected"

appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"

# The names the entry and the metainfo give must lead to what was installed beside them.
entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ -x "$prefix/bin/$(entry Exec)" ]] || fail "Exec=$(entry Exec) is no installed program"
[[ $(entry TryExec) == "$(entry Exec)" ]] || fail "TryExec=$(entry TryExec) is not the program Exec starts"
[[ $(entry Icon) == "$app_id" ]] || fail "Icon=$(entry Icon) is not the application id $app_id"
[[ $(entry StartupWMClass) == "$(entry Exec)" ]] ||
    fail "StartupWMClass=$(entry StartupWMClass) is not the window class Qt gives $(entry Exec)"
[[ $(entry Categories) == "Office;Finance;" ]] || fail "Categories=$(entry Categories)"
[[ $(entry SingleMainWindow) == "true" ]] || fail "SingleMainWindow=$(entry SingleMainWindow)"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo has no default screenshot"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo does not name the MIT licence"
grep -q '<developer id="[a-z]' "$metainfo" || fail "the metainfo names no developer id"
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [[ $(file -b "$icon" 2>/dev/null) == "PNG image data, $size x $size,"* ]] || fail "$icon is no $size x $size PNG"
done

# The manual page is compressed, and groff reads it without a warning.
man_page="$prefix/share/man/man1/$(entry Exec).1.gz"
gzip -t "$man_page" || fail "$man_page is no gzip file"
man_warnings=$(gzip -dc "$man_page" | groff -man -ww -z 2>&1 || true)
[[ -z $man_warnings ]] || fail "groff on the manual page: $man_warnings"

# The installed program must not look for libraries in the build folder.
if readelf -d "$prefix/bin/$(entry Exec)" | grep -E 'R(UN)?PATH' | grep -q -F "$build_dir"; then
    fail "the installed program's run path points into the build folder"
fi

# The release date is the same wherever it is given: the metainfo, the manual page and the changelog.
changelog="$prefix/share/doc/$(entry Exec)/changelog.gz"
metainfo_date=$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' "$metainfo")
man_date=$(gzip -dc "$man_page" | awk '$1 == ".TH" { gsub(/"/, "", $4); print $4 }')
changelog_date=$(date -u -d "$(gzip -dc "$changelog" | sed -n 's/^ -- .*>  //p')" +%F)
[[ -n $metainfo_date && $metainfo_date == "$man_date" && $metainfo_date == "$changelog_date" ]] ||
    fail "release dates differ: metainfo $metainfo_date, manual page $man_date, changelog $changelog_date"

end_when_failed "the install tree is in $prefix"
echo "installed $(wc -l <"$work/installed.txt") files as listed; desktop entry and metainfo validate"
