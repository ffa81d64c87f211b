#!/usr/bin/env bash
# The release made from this build tree, signed with throwaway certificates made here:
#   release-test.sh BUILD_DIR make               makes the certificates and the releases (setup)
#   release-test.sh BUILD_DIR signatures         every program verifies against its certificate
#   release-test.sh BUILD_DIR contents           the zip, the folder and README.txt list the same files
#   release-test.sh BUILD_DIR password           the password shows nowhere
#   release-test.sh BUILD_DIR refusals           a wrong password or half a certificate signs nothing
#   release-test.sh BUILD_DIR runs PROGRAM       PROGRAM (ReleaseMediumTest) installs and removes the
#                                                manual from the signed release's medium under Wine
#   release-test.sh BUILD_DIR signers            leafcheck names the signers and warns of a mixed medium
#   release-test.sh BUILD_DIR assembled TRUST    a medium the release's leafcheck assembles, signed by
#                                                the release's sign-programs, verifies as the publisher's
#   release-test.sh BUILD_DIR verdicts TRUST     leafcheck judges each kind of signature as Windows does,
#                                                against a test root that TRUST (TrustRoot.cpp) makes trusted
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "$1" && pwd)
step=$2
work=$build/release-test
# LEAF_VERSION and the build's programs
. "$build/release-inputs.sh"
name=Leafset-$LEAF_VERSION
signed=$work/signed/$name
unsigned=$work/unsigned/$name
# The developer's own certificate plays no part.
unset LEAF_SIGN_CERT LEAF_SIGN_KEY LEAF_SIGN_PKCS12 LEAF_SIGN_PASSWORD LEAF_SIGN_PASSWORD_FILE LEAF_SIGN_TIMESTAMP

failures=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}
finish() {
    echo "$failures failed"
    [ $failures -eq 0 ]
    exit
}

# A certificate authority of the tests in folder $1: a root, valid from 60 days ago for 120 days,
# with the subject $2, and what it issues (issue).
make_authority() {
    local ca=$1
    mkdir -p "$ca/issued" && : >"$ca/index.txt" && echo 1000 >"$ca/serial"
    cat >"$ca/ca.cnf" <<EOF_CNF
[ ca ]
default_ca = tests
[ tests ]
dir = $ca
database = \$dir/index.txt
new_certs_dir = \$dir/issued
serial = \$dir/serial
default_md = sha256
policy = any
unique_subject = no
copy_extensions = none
[ any ]
commonName = supplied
organizationName = optional
[ root ]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[ signing ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
authorityKeyIdentifier = keyid
[ server ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
authorityKeyIdentifier = keyid
[ timestamping ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
authorityKeyIdentifier = keyid
EOF_CNF
    openssl req -new -newkey rsa:2048 -nodes -subj "$2" -keyout "$ca/root.key" -out "$ca/root.csr" >/dev/null 2>&1 &&
        openssl ca -batch -selfsign -config "$ca/ca.cnf" -keyfile "$ca/root.key" -extensions root -notext \
            -startdate "$(date -u -d '-60 days' +%Y%m%d%H%M%SZ)" -enddate "$(date -u -d '+60 days' +%Y%m%d%H%M%SZ)" \
            -in "$ca/root.csr" -out "$ca/root.pem" >/dev/null 2>&1 &&
        openssl x509 -in "$ca/root.pem" -outform DER -out "$ca/root.cer"
}

# issue CA BASE SUBJECT EXTENSIONS FROM TO [PASSWORD-FILE]: BASE.pem and BASE.key, issued by the root
# of CA for EXTENSIONS (signing, server, timestamping), valid from FROM to TO days from now; the key
# is encrypted with the password when a file of it is given.
issue() {
    local ca=$1 base=$2 subject=$3 extensions=$4 from=$5 to=$6 protect=(-nodes)
    [ -n "${7:-}" ] && protect=(-passout "file:$7")
    openssl req -new -newkey rsa:2048 "${protect[@]}" -subj "$subject" -keyout "$base.key" -out "$base.csr" \
        >/dev/null 2>&1 &&
        openssl ca -batch -config "$ca/ca.cnf" -cert "$ca/root.pem" -keyfile "$ca/root.key" -extensions "$extensions" \
            -notext -startdate "$(date -u -d "$from days" +%Y%m%d%H%M%SZ)" -enddate "$(date -u -d "$to days" +%Y%m%d%H%M%SZ)" \
            -in "$base.csr" -out "$base.pem" >/dev/null 2>&1
}

# A code-signing certificate for `subject` issued by the tests' root in $work/ca; its key is
# encrypted with the password.
make_certificate() {
    issue "$work/ca" "$1" "$2" signing -1 2 "$work/password"
}

# The Windows path of a Unix path, as the prefix's drive Z: gives it.
windows_path() {
    sed 's|/|\\|g; s|^|Z:|' <<<"$1"
}

programs_of() {
    find "$1" -type f -name '*.exe' | LC_ALL=C sort
}

case $step in
make)
    rm -rf "$work" && mkdir -p "$work"
    (umask 077 && printf 'Leaf-%s-secret\n' "$(openssl rand -hex 8)" >"$work/password")
    make_authority "$work/ca" "/CN=Leafset Test Root/O=Leaf Tests" || exit 1
    make_authority "$work/other-ca" "/CN=Leafset Other Root/O=Leaf Tests" || exit 1
    make_certificate "$work/a" "/CN=Leafset Test Publisher A/O=Leaf Tests" || exit 1
    make_certificate "$work/b" "/CN=Leafset Test Publisher B/O=Leaf Tests" || exit 1
    # One file for both passwords would give openssl its first line and then its second.
    LEAF_TEST_PASSWORD=$(cat "$work/password") openssl pkcs12 -export -in "$work/a.pem" -inkey "$work/a.key" \
        -passin env:LEAF_TEST_PASSWORD -passout env:LEAF_TEST_PASSWORD -out "$work/a.p12" || exit 1
    # The password as a publisher's build would hold it: in the environment.
    LEAF_SIGN_PKCS12=$work/a.p12 LEAF_SIGN_PASSWORD=$(cat "$work/password") \
        "$root/tools/make-release" "$build" "$work/signed" >"$work/signed.log" 2>&1
    check "the signed release is made" [ $? -eq 0 ]
    "$root/tools/make-release" "$build" "$work/unsigned" >"$work/unsigned.log" 2>&1
    check "the unsigned release is made" [ $? -eq 0 ]
    cat "$work/signed.log" "$work/unsigned.log"
    finish
    ;;
signatures)
    for program in $(programs_of "$signed"); do
        verified=$(osslsigncode verify -CAfile "$work/ca/root.pem" -in "$program" 2>&1)
        check "${program#"$signed"/} verifies against the root that issued its certificate" [ $? -eq 0 ]
        check "${program#"$signed"/} is signed by publisher A" grep -q 'Subject: /CN=Leafset Test Publisher A' <<<"$verified"
        check "${program#"$signed"/} is signed with SHA-256" grep -q '^Message digest algorithm *: SHA256' <<<"$verified"
        check "${program#"$signed"/} does not verify against another root" \
            bash -c '! osslsigncode verify -CAfile "$1" -in "$2" >/dev/null 2>&1' - "$work/other-ca/root.pem" "$program"
    done
    check "the release has the three programs and the medium's four" [ "$(programs_of "$signed" | wc -l)" -eq 7 ]
    check "README.txt names the signer" grep -q '^The programs are signed by O=Leaf Tests,CN=Leafset Test Publisher A with SHA-256, without a timestamp\.' "$signed/README.txt"
    check "the release warns that the signatures end with the certificate" grep -q 'warning: no timestamp server' "$work/signed.log"
    for program in $(programs_of "$unsigned"); do
        rm -f "$work/extracted"
        check "${program#"$unsigned"/} of the unsigned release carries no signature" \
            bash -c '! osslsigncode extract-signature -in "$1" -out "$2" >/dev/null 2>&1' - "$program" "$work/extracted"
    done
    check "README.txt of the unsigned release says so" grep -q '^The programs are unsigned: no certificate was named' "$unsigned/README.txt"
    check "the unsigned release says so" grep -q 'make-release: .*unsigned: no certificate was named' "$work/unsigned.log"
    finish
    ;;
contents)
    for folder in "$signed" "$unsigned"; do
        release=$(dirname "$folder")
        listed=$(sed -n 's/\r$//; s/^  \([^ ]*\) .*/\1/p' "$folder/README.txt")
        zipped=$(unzip -Z1 "$release/$name.zip" | grep -v '/$' | sed "s|^$name/||" | LC_ALL=C sort)
        present=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
        check "$release: the zip holds exactly the files README.txt lists" [ "$zipped" = "$(LC_ALL=C sort <<<"$listed")" ]
        check "$release: the folder holds exactly the files README.txt lists" [ "$present" = "$(LC_ALL=C sort <<<"$listed")" ]
        check "$release: every entry of the zip is in the release's folder" [ -z "$(unzip -Z1 "$release/$name.zip" | grep -v "^$name/")" ]
        check "$release: README.txt names the version" [ "$(head -n1 "$folder/README.txt" | tr -d '\r')" = "Leafset $LEAF_VERSION" ]
        for file in README.txt start.exe Leafset.exe leafcheck.exe publishing.md sign-programs demo-medium/start.exe \
                    demo-medium/Configuration/Leafrun.properties demo-medium/Manual/English/index.html; do
            check "$release: $file is listed" grep -qx "$file" <<<"$listed"
        done
        check "$release: the guide is the project's" cmp -s "$root/docs/publishing.md" "$folder/publishing.md"
        check "$release: sign-programs is the project's, and runs" bash -c 'cmp -s "$1" "$2" && [ -x "$2" ]' - \
            "$root/tools/sign-programs" "$folder/sign-programs"
        if [ -f "$root/docs/keys.md" ]; then
            check "$release: the key reference is listed" grep -qx keys.md <<<"$listed"
        else
            check "$release: no key reference without docs/keys.md" bash -c '! grep -qx keys.md <<<"$1"' - "$listed"
        fi
        for language in English German Japanese; do
            check "$release: $language's installer is the release's Leafset.exe" \
                cmp -s "$folder/Leafset.exe" "$folder/demo-medium/Setup/$language/Leafset.exe"
        done
        check "$release: the medium's launcher is the release's start.exe" cmp -s "$folder/start.exe" "$folder/demo-medium/start.exe"
        for program in start.exe Leafset.exe leafcheck.exe; do
            symbols=$(x86_64-w64-mingw32-nm "$folder/$program" 2>&1)
            check "$release: $program is stripped" grep -q 'no symbols' <<<"$symbols"
        done
    done
    check "the build's own programs keep their symbols" bash -c '! x86_64-w64-mingw32-nm "$1" 2>&1 | grep -q "no symbols"' - "$LEAF_LEAFSET_EXE"
    finish
    ;;
password)
    password=$(cat "$work/password")
    for file in "$work/signed.log" "$work/unsigned.log" $(find "$signed" "$unsigned" -type f) "$work/signed/$name.zip"; do
        check "${file#"$work"/} does not hold the password" bash -c '! grep -qF -- "$1" "$2"' - "$password" "$file"
    done
    # What ps and /proc show of the signing tools: their command lines and environments, recorded
    # by stand-ins that then run the real tools.
    spy=$work/spy
    rm -rf "$spy" && mkdir -p "$spy"
    for tool in osslsigncode openssl; do
        printf '#!/bin/sh\nprintf "%%s\\n" "$0 $*" >>"%s/seen"\nenv >>"%s/seen"\nexec %s "$@"\n' \
            "$spy" "$spy" "$(command -v $tool)" >"$spy/$tool"
        chmod +x "$spy/$tool"
    done
    cp "$unsigned/start.exe" "$spy/start.exe"
    PATH=$spy:$PATH LEAF_SIGN_PKCS12=$work/a.p12 LEAF_SIGN_PASSWORD=$password \
        "$root/tools/sign-programs" "$spy/start.exe" >/dev/null 2>&1
    check "the stand-ins signed" bash -c 'osslsigncode verify -CAfile "$1" -in "$2" >/dev/null' - "$work/ca/root.pem" "$spy/start.exe"
    check "the signing tools were run" grep -q 'osslsigncode sign' "$spy/seen"
    check "no signing tool has the password on its command line or in its environment" \
        bash -c '! grep -qF -- "$1" "$2"' - "$password" "$spy/seen"
    finish
    ;;
refusals)
    password=$(cat "$work/password")
    out=$work/refused
    rm -rf "$out"
    LEAF_SIGN_PKCS12=$work/a.p12 LEAF_SIGN_PASSWORD="wrong-${password:0:4}" \
        "$root/tools/make-release" "$build" "$out" >"$work/refused.log" 2>&1
    check "a wrong password fails the release" [ $? -eq 1 ]
    check "a wrong password is named as a likely cause" grep -q 'wrong password?' "$work/refused.log"
    check "a wrong password leaves no release" test ! -e "$out/$name" -a ! -e "$out/$name.zip"
    check "the output does not show the wrong password" bash -c '! grep -qF -- "$1" "$2"' - "wrong-${password:0:4}" "$work/refused.log"
    LEAF_SIGN_CERT=$work/a.pem "$root/tools/make-release" "$build" "$out" >"$work/refused.log" 2>&1
    check "a certificate without its key fails the release" [ $? -eq 1 ]
    check "a certificate without its key is named" grep -q 'LEAF_SIGN_CERT is set, LEAF_SIGN_KEY is not' "$work/refused.log"
    check "a certificate without its key leaves no release" [ ! -e "$out/$name" ]
    # A timestamp server that cannot be reached must not give a release without timestamps.
    LEAF_SIGN_CERT=$work/b.pem LEAF_SIGN_KEY=$work/b.key LEAF_SIGN_PASSWORD_FILE=$work/password \
        LEAF_SIGN_TIMESTAMP=http://127.0.0.1:9/ "$root/tools/make-release" "$build" "$out" >"$work/refused.log" 2>&1
    check "an unreachable timestamp server fails the release" [ $? -eq 1 ]
    check "an unreachable timestamp server leaves no release" test ! -e "$out/$name" -a ! -e "$out/$name.zip"
    # The second form: a key and its certificate, the password in a file.
    cp "$unsigned/Leafset.exe" "$work/pair.exe"
    LEAF_SIGN_CERT=$work/b.pem LEAF_SIGN_KEY=$work/b.key LEAF_SIGN_PASSWORD_FILE=$work/password \
        "$root/tools/sign-programs" "$work/pair.exe" >"$work/pair.log" 2>&1
    check "a certificate and an encrypted key sign" [ $? -eq 0 ]
    check "what they signed verifies" bash -c 'osslsigncode verify -CAfile "$1" -in "$2" >/dev/null' - "$work/ca/root.pem" "$work/pair.exe"
    finish
    ;;
assembled)
    # A publisher assembles media with the release's leafcheck, which takes the programs from beside
    # itself, and signs them with the release's sign-programs and a certificate of their own.
    trust=$3
    input=$work/assemble-input
    out=$work/assembled
    rm -rf "$input" "$out" && mkdir -p "$input/manuals/English"
    printf '<html><body>Guide</body></html>\n' >"$input/manuals/English/index.html"
    printf '%s\n' 'CompanyName=Leaf Release Tests' 'ProductName=Kettles' 'ModelName=KT-7' 'Version=1' \
        'Languages=English' 'Languages_English.ManualName=KT-7 Manual' \
        'Languages_English.FolderName=Leaf Release Tests\KT-7 Manual' \
        'Languages_English.ShortcutName=Leaf Release Tests KT-7 Manual' >"$input/medium.properties"
    "$root/tools/wine-run" "$build" "$signed/leafcheck.exe" --assemble "$(windows_path "$input/medium.properties")" \
        "$(windows_path "$input/manuals")" "$(windows_path "$out")" >"$work/assembled.log" 2>&1
    check "the release's leafcheck assembles a medium" [ $? -eq 0 ]
    # The assembler writes the publisher's names into the programs, which takes the release's
    # signature off them: the publisher signs them.
    for program in start.exe Setup/English/Leafset.exe; do
        rm -f "$work/extracted"
        check "the assembled $program carries no signature" \
            bash -c '! osslsigncode extract-signature -in "$1" -out "$2" >/dev/null 2>&1' - "$out/$program" "$work/extracted"
        names=$(x86_64-w64-mingw32-strings -e l "$out/$program")
        check "the assembled $program names the publisher" grep -qx 'Leaf Release Tests' <<<"$names"
        check "the assembled $program names the product" grep -qx 'Kettles' <<<"$names"
        check "the assembled $program no longer names the Leafset project" bash -c '! grep -qx "Leafset project" <<<"$1"' - "$names"
    done
    issue "$work/ca" "$work/publisher" "/CN=Leaf Release Tests Publisher/O=Leaf Release Tests" signing -1 2
    LEAF_SIGN_CERT=$work/publisher.pem LEAF_SIGN_KEY=$work/publisher.key \
        "$signed/sign-programs" "$out/start.exe" "$out/Setup/English/Leafset.exe" >"$work/publisher.log" 2>&1
    check "the release's sign-programs signs the assembled medium with the publisher's certificate" [ $? -eq 0 ]
    "$root/tools/wine-run" "$build" "$trust" add "$(windows_path "$work/ca/root.cer")" >/dev/null ||
        { echo "FAILED: the test root could not be trusted"; exit 1; }
    trap '"$root/tools/wine-run" "$build" "$trust" remove "$(windows_path "$work/ca/root.cer")" >/dev/null' EXIT
    report=$("$root/tools/wine-run" "$build" "$signed/leafcheck.exe" --verbose "$(windows_path "$out")")
    check "the medium the publisher signed checks without a failure" [ $? -eq 0 ]
    for program in 'start.exe' 'Setup\English\Leafset.exe'; do
        check "leafcheck verifies $program as the publisher's" grep -qF \
            "$program: info: signed by 'Leaf Release Tests Publisher', and the signature verifies: SHA-256" <<<"$report"
    done
    [ $failures -eq 0 ] || echo "$report"
    finish
    ;;
runs)
    LEAF_RELEASE_MEDIUM=$signed/demo-medium "$root/tools/wine-run" "$build" "$3"
    ;;
signers)
    # The test root stands for the publisher's certificate authority, which the users' PCs trust.
    trust=$3
    "$root/tools/wine-run" "$build" "$trust" add "$(windows_path "$work/ca/root.cer")" >/dev/null ||
        { echo "FAILED: the test root could not be trusted"; exit 1; }
    trap '"$root/tools/wine-run" "$build" "$trust" remove "$(windows_path "$work/ca/root.cer")" >/dev/null' EXIT
    leafcheck() {
        "$root/tools/wine-run" "$build" "$signed/leafcheck.exe" --verbose "$(windows_path "$1")"
    }
    verified="info: signed by 'Leafset Test Publisher A', and the signature verifies: SHA-256, a certificate for code signing"
    report=$(leafcheck "$signed/demo-medium")
    check "the signed medium checks without a failure" [ $? -eq 0 ]
    for program in 'start.exe' 'Setup\English\Leafset.exe' 'Setup\German\Leafset.exe' 'Setup\Japanese\Leafset.exe'; do
        check "leafcheck verifies the signature of $program and names its signer" \
            grep -qF "$program: $verified" <<<"$report"
    done
    check "a medium signed by one publisher has no warning" bash -c '! grep -q ": warning: " <<<"$1"' - "$report"

    report=$(leafcheck "$unsigned/demo-medium")
    check "the unsigned medium checks without a failure" [ $? -eq 0 ]
    check "leafcheck says start.exe is not signed" grep -qxF 'start.exe: info: not signed: Windows names its publisher as unknown' <<<"$report"
    check "a medium of unsigned programs only has no warning" bash -c '! grep -q ": warning: " <<<"$1"' - "$report"

    mixed=$work/mixed
    rm -rf "$mixed" && cp -r "$signed/demo-medium" "$mixed"
    LEAF_SIGN_CERT=$work/b.pem LEAF_SIGN_KEY=$work/b.key LEAF_SIGN_PASSWORD_FILE=$work/password \
        "$root/tools/sign-programs" "$mixed/Setup/German/Leafset.exe" >/dev/null 2>&1
    osslsigncode remove-signature -in "$signed/Leafset.exe" -out "$work/removed.exe" >/dev/null &&
        cp "$work/removed.exe" "$mixed/Setup/Japanese/Leafset.exe"
    report=$(leafcheck "$mixed")
    check "the mixed medium checks without a failure" [ $? -eq 0 ]
    check "leafcheck warns of the other publisher" grep -qxF \
        "Setup\\German\\Leafset.exe: warning: signed by 'Leafset Test Publisher B', while start.exe is signed by 'Leafset Test Publisher A': the programs of this medium name different publishers" <<<"$report"
    check "leafcheck warns of the unsigned program" grep -qxF \
        "Setup\\Japanese\\Leafset.exe: warning: not signed, while start.exe is signed by 'Leafset Test Publisher A': Windows names this program's publisher as unknown" <<<"$report"
    check "the others are still named" grep -qF "Setup\\English\\Leafset.exe: $verified" <<<"$report"
    [ $failures -eq 0 ] || echo "$report"
    finish
    ;;
verdicts)
    # One start.exe of the build, signed in each way below, in a copy of the build's medium; leafcheck's
    # word on it must start with the case's line. The certificates are issued by a test root that this
    # step makes the prefix trust, as a publisher's authority is trusted on the users' PCs, but for the
    # stranger's, whose root the signature carries and no store holds.
    trust=$3
    dir=$work/verdicts
    rm -rf "$dir" && mkdir -p "$dir"
    make_authority "$dir/ca" "/CN=Leafset Verdict Root" && make_authority "$dir/stranger-ca" "/CN=Leafset Stranger Root" &&
        issue "$dir/ca" "$dir/good" "/CN=Leafset Verdict Good" signing -1 20 &&
        issue "$dir/ca" "$dir/expired" "/CN=Leafset Verdict Expired" signing -30 -2 &&
        issue "$dir/ca" "$dir/server" "/CN=Leafset Verdict Server" server -1 20 &&
        issue "$dir/ca" "$dir/tsa" "/CN=Leafset Verdict Timestamps" timestamping -40 20 &&
        issue "$dir/stranger-ca" "$dir/stranger" "/CN=Leafset Verdict Stranger" signing -1 20 &&
        openssl req -x509 -newkey rsa:2048 -nodes -days 20 -subj "/CN=Leafset Verdict Self" \
            -addext extendedKeyUsage=codeSigning -addext keyUsage=digitalSignature \
            -keyout "$dir/self.key" -out "$dir/self.pem" >/dev/null 2>&1 ||
        { echo "FAILED: the certificates could not be made"; exit 1; }
    cat "$dir/tsa.pem" "$dir/ca/root.pem" >"$dir/tsa-chain.pem"
    cat "$dir/stranger.pem" "$dir/stranger-ca/root.pem" >"$dir/stranger-chain.pem"
    "$root/tools/wine-run" "$build" "$trust" add "$(windows_path "$dir/ca/root.cer")" >/dev/null ||
        { echo "FAILED: the test root could not be trusted"; exit 1; }
    trap '"$root/tools/wine-run" "$build" "$trust" remove "$(windows_path "$dir/ca/root.cer")" >/dev/null' EXIT
    # sign CASE CERTIFICATES KEY OPTION...: the build's start.exe signed into CASE.exe.
    sign() {
        local case=$1 certificates=$2 key=$3
        shift 3
        osslsigncode sign -certs "$dir/$certificates.pem" -key "$dir/$key.key" "$@" -in "$LEAF_START_EXE" \
            -out "$dir/$case.exe" >/dev/null 2>&1
    }
    ten_days_ago=$(date -u -d '-10 days' +%s)
    verifies="info: signed by 'Leafset Verdict Good', and the signature verifies: SHA-256, a certificate for code signing valid until "
    while IFS='|' read -r case expected; do
        case $case in
        good) sign good good good -h sha256 ;;
        changed) sign changed good good -h sha256 &&
            printf 'X' | dd of="$dir/changed.exe" bs=1 seek=2000 conv=notrunc 2>/dev/null ;;
        expired) sign expired expired expired -h sha256 ;;
        expired-timestamped)
            sign expired-timestamped expired expired -h sha256 -TSA-certs "$dir/tsa-chain.pem" -TSA-key "$dir/tsa.key" \
                -TSA-time "$ten_days_ago" -time "$ten_days_ago" ;;
        sha1) sign sha1 good good -h sha1 ;;
        server) sign server server server -h sha256 ;;
        self-signed) sign self-signed self self -h sha256 ;;
        stranger) sign stranger stranger-chain stranger -h sha256 ;;
        esac || { check "$case is signed" false; continue; }
        medium=$dir/medium-$case
        cp -r "$LEAF_DEMO_MEDIUM" "$medium" && cp "$dir/$case.exe" "$medium/start.exe"
        line=$("$root/tools/wine-run" "$build" "$LEAF_LEAFCHECK_EXE" --verbose "$(windows_path "$medium")" | grep '^start\.exe: ')
        check "$case: start.exe: $expected..." [ "${line#"start.exe: $expected"}" != "$line" ]
        [ "${line#"start.exe: $expected"}" != "$line" ] || echo "  leafcheck said: $line"
    done <<EOF_CASES
good|$verifies
changed|error: signed by 'Leafset Verdict Good', but the file was changed after it was signed: its contents no longer match the signature's digest
expired|warning: signed by 'Leafset Verdict Expired', but its certificate expired on $(date -u -d '-2 days' +%Y-%m-%d), and the signature has no timestamp to show that it was made before: Windows does not take the signature
expired-timestamped|info: signed by 'Leafset Verdict Expired', and the signature verifies: SHA-256
sha1|warning: signed by 'Leafset Verdict Good', but it is signed with SHA-1, which Windows no longer trusts for signing programs: Windows does not take
server|warning: signed by 'Leafset Verdict Server', but its certificate is not made for code signing (its purposes: Server Authentication): Windows does not take
self-signed|warning: signed by 'Leafset Verdict Self', but its certificate is self-signed, so no authority that Windows trusts vouches for it: Windows does not take
stranger|warning: signed by 'Leafset Verdict Stranger', but its certificate's chain ends in 'Leafset Stranger Root', which is no root that this system trusts: Windows does not take
EOF_CASES
    finish
    ;;
*)
    echo "release-test.sh: unknown step $step" >&2
    exit 2
    ;;
esac
