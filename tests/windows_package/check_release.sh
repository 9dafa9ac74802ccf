#!/usr/bin/env bash
# Runs scripts/release as a publisher would, for a test address, on the program file the windows build made (its
# --program), and checks the refusal of the demo address, the names of the downloads, what the zip holds, the
# checksums and that a second run gives the same bytes.
# Usage: check_release.sh PROGRAM SOURCE_DIR WORK_DIR
# Exits 77 (skipped) while the program has not been built.
set -euo pipefail
program=$1 source_dir=$2 work=$3

source "$source_dir/tests/packaging/check_support.sh"

if [[ ! -f $program ]]; then
    echo "SKIP: $program has not been built (cmake --build --preset windows)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
version=4.5.6
release() {
    "$source_dir/scripts/release" --version "$version" --build-dir "$work/build" --program "$program" "$@"
}

# ---- the demo address, in any spelling, is refused before anything is built
for demo in "http://127.0.0.1:48017/signal?v=17" "http://localhost:48017/signal?v=17" "HTTP://LocalHost/signal" \
    "http://127.0.0.2:48100/" "http://[::1]:48017/signal?v=17"; do
    if release --service-url "$demo" --output "$work/refused" >"$work/refused.log" 2>&1; then
        fail "the release for $demo was made"
    fi
    grep -q 'demo address' "$work/refused.log" || fail "the refusal of $demo does not say why: $(cat "$work/refused.log")"
    [[ ! -e $work/refused && ! -e $work/build ]] || fail "the refused release for $demo left files"
done

# ---- the downloads for a real address
url="https://signals.example.test/signal?v=17"
release --service-url "$url" --output "$work/first" >"$work/first.log" 2>&1 || fail "release: $(tail "$work/first.log")"
release --service-url "$url" --output "$work/second" >"$work/second.log" 2>&1 || fail "release: $(tail "$work/second.log")"
msi="varnolite-$version-x86.msi" zip="varnolite-$version-x86.zip"
[[ $(ls "$work/first" | tr '\n' ' ') == "SHA256SUMS $msi $zip " ]] || fail "the downloads are $(ls "$work/first")"
(cd "$work/first" && sha256sum --check --strict --quiet SHA256SUMS) || fail "SHA256SUMS does not match the downloads"
[[ $(msiinfo export "$work/first/$msi" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductVersion" { print $2 }') == \
    "$version" ]] || fail "the installer is not of version $version"
grep -q -F "VARNOLITE_SERVICE_URL:STRING=$url" "$work/build/CMakeCache.txt" ||
    fail "the release build is not configured for $url"

# The zip holds the program, its licence and a readme, at the top.
mkdir "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$work/first/$zip")
[[ $(ls "$work/unzipped" | tr '\n' ' ') == "LICENSE.txt README.txt varnolite.exe " ]] ||
    fail "the zip holds $(ls "$work/unzipped")"
cmp -s "$work/unzipped/varnolite.exe" "$program" || fail "the zip's program is not the built one"
cmp -s "$work/unzipped/LICENSE.txt" "$source_dir/LICENSE" || fail "the zip's licence is not LICENSE"
grep -q -F "Varnolite $version" "$work/unzipped/README.txt" || fail "the zip's readme does not name version $version"

for file in "$msi" "$zip" SHA256SUMS; do
    cmp -s "$work/first/$file" "$work/second/$file" || fail "two release runs give different $file"
done

end_when_failed "the downloads are in $work"
echo "release $version: $(cd "$work/first" && stat -c '%n %s bytes' "$msi" "$zip" | tr '\n' ';')"
