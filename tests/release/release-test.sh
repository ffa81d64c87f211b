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
#   release-test.sh BUILD_DIR assembled          a medium the release's leafcheck assembles has signed programs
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

# A self-signed code-signing certificate for `subject`; its key is encrypted with the password.
make_certificate() {
    local base=$1 subject=$2
    openssl req -x509 -newkey rsa:2048 -days 2 -subj "$subject" -passout "file:$work/password" \
        -addext extendedKeyUsage=codeSigning -addext keyUsage=digitalSignature \
        -keyout "$base.key" -out "$base.pem" >/dev/null 2>&1
}

programs_of() {
    find "$1" -type f -name '*.exe' | LC_ALL=C sort
}

case $step in
make)
    rm -rf "$work" && mkdir -p "$work"
    (umask 077 && printf 'Leaf-%s-secret\n' "$(openssl rand -hex 8)" >"$work/password")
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
        verified=$(osslsigncode verify -CAfile "$work/a.pem" -in "$program" 2>&1)
        check "${program#"$signed"/} verifies against its certificate" [ $? -eq 0 ]
        check "${program#"$signed"/} is signed by publisher A" grep -q 'Subject: /CN=Leafset Test Publisher A' <<<"$verified"
        check "${program#"$signed"/} is signed with SHA-256" grep -q '^Message digest algorithm *: SHA256' <<<"$verified"
        check "${program#"$signed"/} does not verify against another certificate" \
            bash -c '! osslsigncode verify -CAfile "$1" -in "$2" >/dev/null 2>&1' - "$work/b.pem" "$program"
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
        for file in README.txt start.exe Leafset.exe leafcheck.exe demo-medium/start.exe \
                    demo-medium/Configuration/Leafrun.properties demo-medium/Manual/English/index.html; do
            check "$release: $file is listed" grep -qx "$file" <<<"$listed"
        done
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
    check "the stand-ins signed" bash -c 'osslsigncode verify -CAfile "$1" -in "$2" >/dev/null' - "$work/a.pem" "$spy/start.exe"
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
    check "what they signed verifies" bash -c 'osslsigncode verify -CAfile "$1" -in "$2" >/dev/null' - "$work/b.pem" "$work/pair.exe"
    finish
    ;;
assembled)
    # A publisher assembles media with the release's leafcheck: it takes the programs from beside
    # itself, so every Leafset.exe it writes is the release's signed one.
    input=$work/assemble-input
    out=$work/assembled
    rm -rf "$input" "$out" && mkdir -p "$input/manuals/English"
    printf '<html><body>Guide</body></html>\n' >"$input/manuals/English/index.html"
    printf '%s\n' 'CompanyName=Leaf Release Tests' 'ProductName=Kettles' 'ModelName=KT-7' 'Version=1' \
        'Languages=English' 'Languages_English.ManualName=KT-7 Manual' \
        'Languages_English.FolderName=Leaf Release Tests\KT-7 Manual' \
        'Languages_English.ShortcutName=Leaf Release Tests KT-7 Manual' >"$input/medium.properties"
    windows() { sed 's|/|\\|g; s|^|Z:|' <<<"$1"; }
    "$root/tools/wine-run" "$build" "$signed/leafcheck.exe" --assemble "$(windows "$input/medium.properties")" \
        "$(windows "$input/manuals")" "$(windows "$out")" >"$work/assembled.log" 2>&1
    check "the release's leafcheck assembles a medium" [ $? -eq 0 ]
    for program in start.exe Setup/English/Leafset.exe; do
        check "the assembled $program verifies against the release's certificate" \
            bash -c 'osslsigncode verify -CAfile "$1" -in "$2" >/dev/null 2>&1' - "$work/a.pem" "$out/$program"
    done
    finish
    ;;
runs)
    LEAF_RELEASE_MEDIUM=$signed/demo-medium "$root/tools/wine-run" "$build" "$3"
    ;;
signers)
    leafcheck() {
        "$root/tools/wine-run" "$build" "$signed/leafcheck.exe" --verbose "$(sed 's|/|\\|g; s|^|Z:|' <<<"$1")"
    }
    report=$(leafcheck "$signed/demo-medium")
    check "the signed medium checks without a failure" [ $? -eq 0 ]
    for program in 'start.exe' 'Setup\English\Leafset.exe' 'Setup\German\Leafset.exe' 'Setup\Japanese\Leafset.exe'; do
        check "leafcheck names the signer of $program" \
            grep -qxF "$program: info: signed by 'Leafset Test Publisher A'" <<<"$report"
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
    check "the others are still named" grep -qxF "Setup\\English\\Leafset.exe: info: signed by 'Leafset Test Publisher A'" <<<"$report"
    [ $failures -eq 0 ] || echo "$report"
    finish
    ;;
*)
    echo "release-test.sh: unknown step $step" >&2
    exit 2
    ;;
esac
