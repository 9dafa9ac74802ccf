#!/usr/bin/env bash
# Runs scripts/release as a publisher with a key on a PKCS#11 token would: a throwaway SoftHSM2 token holding a
# code-signing key made here, and a local time-stamp authority (openssl ts behind time_stamp_authority.py). Checks that
# the installer and the portable program verify with the certificate and carry the authority's time stamp, that the
# portable program without its signature is the built one, and that SHA256SUMS.p7s verifies SHA256SUMS.
# Usage: check_release_signing.sh PROGRAM SOURCE_DIR WORK_DIR PORT
# Exits 77 (skipped) while the program has not been built.
set -euo pipefail
program=$1 source_dir=$2 work=$3 port=$4

source "$source_dir/tests/packaging/check_support.sh"

if [[ ! -f $program ]]; then
    echo "SKIP: $program has not been built (cmake --build --preset windows)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work/tokens"

# ---- the token: SoftHSM2 with its store in the work folder, the signing key imported and its PIN in a file
export SOFTHSM2_CONF="$work/softhsm2.conf"
printf 'directories.tokendir = %s\nobjectstore.backend = file\nlog.level = ERROR\n' "$work/tokens" >"$SOFTHSM2_CONF"
openssl rand -hex 8 >"$work/pin.txt"
certificate() {
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$1" -addext "keyUsage=critical,digitalSignature" \
        -addext "extendedKeyUsage=$2" -keyout "$work/$3.key" -out "$work/$3.pem" 2>>"$work/openssl.log"
}
certificate "Varnolite test signing" codeSigning signing
openssl pkcs8 -topk8 -nocrypt -in "$work/signing.key" -out "$work/signing.p8"
softhsm2-util --init-token --free --label release --pin "$(cat "$work/pin.txt")" --so-pin "$(openssl rand -hex 8)" \
    >"$work/token.log"
softhsm2-util --import "$work/signing.p8" --token release --label signing --id 01 --pin "$(cat "$work/pin.txt")" \
    >>"$work/token.log"
rm "$work/signing.key" "$work/signing.p8"
module=$(find /usr/lib -name libsofthsm2.so -print -quit)

# ---- the time-stamp authority, on a port of its own
certificate "Varnolite test time stamps" critical,timeStamping authority
cat >"$work/authority.cnf" <<CONFIG
[ tsa ]
default_tsa = authority
[ authority ]
serial = $work/authority-serial
signer_cert = $work/authority.pem
signer_key = $work/authority.key
signer_digest = sha256
default_policy = 1.3.6.1.4.1.99999.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
CONFIG
python3 "$(dirname "$0")/time_stamp_authority.py" "$work/authority.cnf" "$port" 2>"$work/authority.log" &
authority=$!
trap 'kill $authority' EXIT
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done

# ---- the signed, time-stamped release
version=4.5.7
"$source_dir/scripts/release" --service-url "https://signals.example.test/signal?v=17" --version "$version" \
    --build-dir "$work/build" --output "$work/downloads" --program "$program" --pkcs11-module "$module" \
    --key "pkcs11:token=release;object=signing;type=private" --certificate "$work/signing.pem" \
    --pin-file "$work/pin.txt" --timestamp-url "http://127.0.0.1:$port/" >"$work/release.log" 2>&1 ||
    { cat "$work/release.log" >&2; exit 1; }
downloads="$work/downloads"
msi="varnolite-$version-x86.msi"
mkdir "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$downloads/varnolite-$version-x86.zip")

for file in "$downloads/$msi" "$work/unzipped/varnolite.exe"; do
    log="$work/verify-$(basename "$file").log"
    if ! osslsigncode verify -CAfile "$work/signing.pem" -TSA-CAfile "$work/authority.pem" -in "$file" >"$log" 2>&1; then
        fail "$(basename "$file") does not verify: $(tail -n 5 "$log")"
    fi
    grep -q 'Subject: /CN=Varnolite test signing' "$log" || fail "$(basename "$file") is not signed by the token's key"
    grep -q 'Timestamp Server Signature verification: ok' "$log" || fail "$(basename "$file") carries no time stamp"
done
osslsigncode remove-signature -in "$work/unzipped/varnolite.exe" -out "$work/signature-removed.exe" >/dev/null
cmp -s "$work/signature-removed.exe" "$program" || fail "the portable program without its signature is not the built one"

(cd "$downloads" && sha256sum --check --strict --quiet SHA256SUMS) || fail "SHA256SUMS does not match the downloads"
openssl cms -verify -binary -inform DER -in "$downloads/SHA256SUMS.p7s" -content "$downloads/SHA256SUMS" \
    -CAfile "$work/signing.pem" -purpose any -out /dev/null 2>"$work/cms.log" ||
    fail "SHA256SUMS.p7s does not verify: $(cat "$work/cms.log")"
if grep -q -F "$(cat "$work/pin.txt")" "$work/release.log" "$work/build/CMakeCache.txt"; then
    fail "the token's PIN is written in the release's log or cache"
fi

end_when_failed "the release is in $work"
echo "signed on the token and time-stamped: $msi, varnolite.exe; SHA256SUMS.p7s verifies"
