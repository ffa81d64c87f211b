#!/usr/bin/env bash
# full-drive.sh mount|unmount BUILD_DIR
# Drive X: of the build tree's Wine prefix as a 2 MB tmpfs, for the tests of a full destination.
# Where mounting is not allowed it says why and leaves X: absent, and the tests skip.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../../tools/wine-env.sh"
leaf_wine_env "$2"
mountpoint="$(dirname "$WINEPREFIX")/full-drive"
link="$WINEPREFIX/dosdevices/x:"

unmount() {
    [ -L "$link" ] && [ "$(readlink "$link")" = "$mountpoint" ] && rm -f "$link"
    if mountpoint -q "$mountpoint" 2>/dev/null; then
        umount "$mountpoint" || return 1
    fi
    [ -d "$mountpoint" ] && rmdir "$mountpoint"
    return 0
}

case "$1" in
    mount)
        unmount || { echo "full-drive: a leftover mount at $mountpoint cannot be removed" >&2; exit 1; }
        leaf_wine_prefix || { echo "full-drive: no Wine prefix in $WINEPREFIX" >&2; exit 1; }
        if [ -e "$link" ] || [ -L "$link" ]; then
            echo "full-drive: X: is taken in this prefix ($(readlink "$link")); the tests skip"
            exit 0
        fi
        mkdir -p "$mountpoint"
        if ! why=$(mount -t tmpfs -o size=2m leaf-full-drive "$mountpoint" 2>&1); then
            rmdir "$mountpoint"
            echo "full-drive: cannot mount a tmpfs here (${why:-no reason given}); the tests skip"
            exit 0
        fi
        ln -s "$mountpoint" "$link"
        echo "full-drive: X: is a 2 MB tmpfs at $mountpoint"
        ;;
    unmount)
        unmount || { echo "full-drive: cannot unmount $mountpoint" >&2; exit 1; }
        ;;
    *)
        sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
esac
