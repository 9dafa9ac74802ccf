#!/usr/bin/env bash
# Builds the Debian package from the build folder with CPack and checks it as a packager would: its control fields
# (the dependencies dpkg-shlibdeps found and the run-time packages added to them), its files against the install
# table, its copyright file against the licence, that the unpacked program is stripped and finds every library it
# links, and that lintian, the distribution's own check, finds no error and no warning.
# Usage: check_debian_package.sh BUILD_DIR TABLE WORK_DIR LICENSE
set -euo pipefail
build_dir=$1 table=$2 work=$3 license=$4

source "$(dirname "$0")/check_support.sh"

rm -rf "$work"
mkdir -p "$work"
if ! cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    exit 1
fi
mapfile -t packages < <(find "$work" -maxdepth 1 -name '*.deb')
[[ ${#packages[@]} -eq 1 ]] || { fail "expected one package, found ${#packages[@]}"; exit 1; }
deb=${packages[0]}
dpkg-deb --info "$deb" >"$work/info.txt"
field() { dpkg-deb --field "$deb" "$1"; }

# ---- control fields
[[ $(field Package) == varnolite ]] || fail "Package: $(field Package)"
[[ $(field Version) =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture: $(field Architecture)"
[[ $(basename "$deb") == "varnolite_$(field Version)_$(field Architecture).deb" ]] ||
    fail "file name $(basename "$deb") is not Debian's PACKAGE_VERSION_ARCH.deb"
for name in Maintainer Description Section Priority Homepage Installed-Size; do
    [[ -n $(field "$name") ]] || fail "no $name field"
done

# Depends names each package once, by name and optional version: "name (>= version)".
depends=$(field Depends)
dependency_names=$(tr ',' '\n' <<<"$depends" | sed -e 's/^ *//' -e 's/ .*//' | sort)
# Found by dpkg-shlibdeps from the program's libraries (Qt, the C and C++ run-times) ...
for library_package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -q -x -F "$library_package" <<<"$dependency_names" || fail "Depends lacks $library_package: $depends"
done
grep -q '(>= ' <<<"$depends" || fail "Depends has no versions, so dpkg-shlibdeps did not run: $depends"
# ... and what the program and Qt load by name at run time.
for runtime_package in qt6-qpa-plugins fonts-open-sans libcurl4 libpulse0 libjpeg62-turbo; do
    grep -q -x -F "$runtime_package" <<<"$dependency_names" || fail "Depends lacks $runtime_package: $depends"
done
duplicates=$(uniq -d <<<"$dependency_names")
[[ -z $duplicates ]] || fail "Depends names a package twice: $duplicates"
[[ $(field Recommends) == "pulseaudio | pipewire-pulse" ]] || fail "Recommends: $(field Recommends)"

# ---- files
grep -v -e '^#' -e '^$' "$table" | sed 's|^|usr/|' | sort >"$work/expected.txt"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$work/packaged.txt"
diff -u "$work/expected.txt" "$work/packaged.txt" || fail "packaged files differ from $table (- table, + packaged)"
if dpkg-deb --contents "$deb" | awk '{ print $2 }' | grep -v -x 'root/root'; then
    fail "files not owned by root"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
program="$root/usr/bin/varnolite"
[[ -x $program ]] || fail "usr/bin/varnolite is not executable"
if readelf -S "$program" | grep -q -E '\.debug_|\.symtab'; then
    fail "the packaged program is not stripped"
fi
missing=$(ldd "$program" | grep 'not found' || true)
[[ -z $missing ]] || fail "the packaged program misses libraries: $missing"

# ---- the terms: the copyright file's stand-alone Expat paragraph is the permission notice of LICENSE, word for word
copyright="$root/usr/share/doc/varnolite/copyright"
expat_text() {
    awk 'BEGIN { RS = ""; FS = "\n" } $1 == "License: Expat" && NF > 1 {
        for (i = 2; i <= NF; i++) { line = substr($i, 2); print (line == ".") ? "" : line } }' "$copyright"
}
if [[ ! -f $copyright ]]; then
    fail "no usr/share/doc/varnolite/copyright"
elif ! diff -u <(sed -n '/^Permission/,$p' "$license") <(expat_text) >"$work/copyright.diff"; then
    fail "the copyright file's Expat text is not that of $license: $(cat "$work/copyright.diff")"
fi

# ---- the distribution's check (it warns when run as root, which the tests may be)
if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
    fail "lintian: $(grep -v 'root privileges' "$work/lintian.log")"
fi

end_when_failed "the package is $deb"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, Installed-Size $(field Installed-Size) KiB"
echo "Depends: $depends"
