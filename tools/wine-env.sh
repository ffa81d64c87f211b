# Sourced by ./dev and tools/wine-run: the isolated Wine session of one build tree.
# Everything Wine writes (the prefix, the user's Desktop and Documents folders, caches) stays below
# $1/wine, never in the real home folder.

export LEAF_WINE=/usr/lib/wine/wine64
export LEAF_WINESERVER=/usr/lib/wine/wineserver64

# LEAF_DPI=<dots per inch> chooses a prefix of its own whose screen has that resolution.
# LEAF_LONG_DOCUMENTS=1 chooses a prefix of its own whose Documents folder has a long path, as
# OneDrive gives a company account with long names.
leaf_wine_env() {
    local build_dir
    build_dir=$(cd "$1" && pwd)
    export WINEPREFIX="$build_dir/wine/prefix${LEAF_DPI:+-$LEAF_DPI-dpi}${LEAF_LONG_DOCUMENTS:+-long-documents}"
    export WINEARCH=win64
    export WINELOADER="$LEAF_WINE"
    export WINESERVER="$LEAF_WINESERVER"
    export WINEDEBUG=-all
    # No menu entries or desktop links on the host, no first-run downloads of Mono and Gecko.
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
    export HOME="$build_dir/wine/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    # Non-ASCII arguments and file names need a UTF-8 locale on the Unix side.
    export LC_ALL="${LEAF_LOCALE:-C.UTF-8}"
    # Unix locales made for the tests that run a program under another locale (LOCPATH).
    export LEAF_LOCALES="$WINEPREFIX-locales"
    mkdir -p "$HOME"
}

# The browser that pages open in (tools/browser/chromium-for-wine).
leaf_browser="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/browser/chromium-for-wine"

# What the prefix is set up with; a prefix made by another set-up is made again.
leaf_prefix_setup="fonts: IPAPGothic for MS UI Gothic; locales: fr_CA; browser: $leaf_browser"

# Creates the prefix on first use; concurrent callers wait for the first one.
leaf_wine_prefix() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ "$(cat "$WINEPREFIX/.leaf-ready" 2>/dev/null)" = "$leaf_prefix_setup" ] && exit 0
        rm -rf "$WINEPREFIX" "$LEAF_LOCALES"
        "$LEAF_WINE" wineboot --init >/dev/null 2>&1 || exit 1
        # Without a window manager Wine waits about 2 s on every hide or destroy of a window it
        # manages; unmanaged windows close at once.
        "$LEAF_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || exit 1
        "$LEAF_WINE" reg add 'HKCU\Software\Wine\DllOverrides' /v winemenubuilder.exe /t REG_SZ /d '' /f >/dev/null 2>&1 || exit 1
        # The programs' font, MS Shell Dlg (Tahoma), has no Japanese glyphs; Wine links it to MS UI
        # Gothic as Windows does (and rewrites those links when the locale changes): let the CJK
        # font that ./dev's set-up installs stand in for that face. The prefix has no Tahoma of its
        # own, so every text is drawn in it: its proportional face (IPA P Gothic, like MS UI Gothic
        # itself), not IPA Gothic, whose Latin letters are all of one width.
        "$LEAF_WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /t REG_SZ /d IPAPGothic /f \
            >/dev/null 2>&1 || exit 1
        # The shell opens pages, and shortcuts to them, with Wine's bridge to the host's browser
        # (winebrowser), which runs the first program of this list that starts. The prefix is made
        # without Wine's HTML engine, whose set-up is what gives .html its class. The bridge reads
        # no more than 255 characters of the list.
        [ ${#leaf_browser} -le 250 ] ||
            echo "wine-env: $leaf_browser is too long a path for Wine's browser bridge: no page will open" >&2
        "$LEAF_WINE" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_MULTI_SZ /d "\"$leaf_browser\"" /f \
            >/dev/null 2>&1 || exit 1
        for type in .html .htm; do
            "$LEAF_WINE" reg add "HKCR\\$type" /ve /d htmlfile /f >/dev/null 2>&1 || exit 1
        done
        if [ -n "${LEAF_DPI:-}" ]; then
            "$LEAF_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$LEAF_DPI" /f >/dev/null 2>&1 || exit 1
        fi
        if [ -n "${LEAF_LONG_DOCUMENTS:-}" ]; then
            # Some 110 characters, with a user's and a company's long names.
            documents='christopher.vandenberghe-de-wilde/OneDrive - Windrose Marine and Weather Instruments GmbH/Documents'
            mkdir -p "$WINEPREFIX/drive_c/users/$(id -un)/$documents" || exit 1
            "$LEAF_WINE" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
                /v Personal /t REG_EXPAND_SZ /d "%USERPROFILE%\\$(printf '%s' "$documents" | tr / '\\')" /f \
                >/dev/null 2>&1 || exit 1
        fi
        "$LEAF_WINESERVER" -w
        # localedef warns (exit code 1) about some locales' sources; the files are what counts.
        mkdir -p "$LEAF_LOCALES"
        localedef -i fr_CA -f UTF-8 "$LEAF_LOCALES/fr_CA.UTF-8" >/dev/null 2>&1
        [ -f "$LEAF_LOCALES/fr_CA.UTF-8/LC_CTYPE" ] || exit 1
        echo "$leaf_prefix_setup" >"$WINEPREFIX/.leaf-ready"
    ) 9>"$(dirname "$WINEPREFIX")/.prefix.lock"
}
