#!/usr/bin/env bash
# Runs the build's packaging step with a throwaway code-signing certificate (made here with openssl, its key behind a
# password file) and without one, and checks that the signatures verify, that the signed files carry exactly the
# unsigned build (the program file byte for byte once its signature is removed; the package's signed content is what
# the step makes unsigned from the signed program file), that a signed build is reproducible too, and that the
# checksums match.
# Usage: check_signing.sh PROGRAM SOURCE_DIR WORK_DIR -- BUILD_PACKAGE_ARGUMENTS...
# Exits 77 (skipped) while the program has not been built.
set -euo pipefail
program=$1 source_dir=$2 work=$3
shift 3
[[ ${1:-} == -- ]] && shift
step_arguments=("$@")

source "$source_dir/tests/packaging/check_support.sh"

if [[ ! -f $program ]]; then
    echo "SKIP: $program has not been built (cmake --build --preset windows)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"

# ---- a throwaway certificate for code signing; its key is encrypted
printf 'throwaway-%s\n' "$RANDOM$RANDOM" >"$work/password.txt"
openssl req -x509 -newkey rsa:2048 -days 1 -subj "/CN=Varnolite test signing" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -keyout "$work/key.pem" -passout "file:$work/password.txt" -out "$work/certificate.pem" 2>"$work/openssl.log"

# Runs the packaging step into a folder of the work folder: package OUTPUT PROGRAM [SIGNING ARGUMENTS...]
package() {
    local output=$1 package_program=$2
    shift 2
    cmake "${step_arguments[@]}" "-DPROGRAM=$package_program" "-DOUTPUT_DIR=$work/$output" "-DPRODUCT_VERSION=1.0.0" \
        "$@" -P "$source_dir/packaging/windows/build_package.cmake"
}
signing=("-DSIGNING_CERTIFICATE=$work/certificate.pem" "-DSIGNING_KEY=$work/key.pem"
    "-DSIGNING_PASSWORD_FILE=$work/password.txt")
package unsigned "$program"
package signed "$program" "${signing[@]}"
package signed-again "$program" "${signing[@]}"
msi=$(basename "$(find "$work/unsigned" -name '*.msi')")

# ---- the signatures verify against the certificate; the unsigned build carries none
for file in varnolite.exe "$msi"; do
    log="$work/verify-$file.log"
    if ! osslsigncode verify -CAfile "$work/certificate.pem" -in "$work/signed/$file" >"$log" 2>&1; then
        fail "the signature of $file does not verify: $(tail -n 5 "$log")"
    fi
    grep -q 'Subject: /CN=Varnolite test signing' "$log" || fail "$file is not signed by the certificate"
    if osslsigncode verify -CAfile "$work/certificate.pem" -in "$work/unsigned/$file" >/dev/null 2>&1; then
        fail "the unsigned build's $file carries a signature"
    fi
done

# ---- the signed program file is the unsigned one and its signature
osslsigncode remove-signature -in "$work/signed/varnolite.exe" -out "$work/signature-removed.exe" >/dev/null
cmp -s "$work/signature-removed.exe" "$work/unsigned/varnolite.exe" ||
    fail "the signed program file without its signature is not the unsigned one"
cmp -s "$work/unsigned/varnolite.exe" "$program" || fail "the unsigned program file is not the built one"

# ---- the signed package carries the signed program file, and its signature covers what the step makes unsigned
msiextract --directory "$work/signed-contents" "$work/signed/$msi" >/dev/null
cmp -s "$(find "$work/signed-contents" -name varnolite.exe)" "$work/signed/varnolite.exe" ||
    fail "the signed package does not carry the signed program file"
package unsigned-of-signed-program "$work/signed/varnolite.exe"
osslsigncode extract-data -in "$work/signed/$msi" -out "$work/signed-content.der" >/dev/null
osslsigncode extract-data -in "$work/unsigned-of-signed-program/$msi" -out "$work/unsigned-content.der" >/dev/null
cmp -s "$work/signed-content.der" "$work/unsigned-content.der" ||
    fail "the signed package's content is not what the step makes unsigned from the signed program file"

# ---- a signed build is reproducible with the same key; the checksums match
for file in varnolite.exe "$msi" SHA256SUMS; do
    cmp -s "$work/signed/$file" "$work/signed-again/$file" || fail "two signed builds give different $file"
done
for output in unsigned signed; do
    (cd "$work/$output" && sha256sum --check --strict --quiet SHA256SUMS) || fail "SHA256SUMS of the $output build"
done

end_when_failed "the signed and unsigned builds are in $work"
echo "signed and verified varnolite.exe and $msi; the signed files carry the unsigned build"
