#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the run need, and the Czech locale.
# Idempotent: prints nothing and does nothing when all is present.
# KIV_APT_WAIT: how many seconds to wait for another package manager to finish (default 300).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n
    libsqlitecpp-dev libsqlite3-dev
    libicu-dev
    libzip-dev zipcmp zipmerge ziptool unzip
    libshp-dev
    libxlsxwriter-dev
    libxml2-dev
    libsodium-dev
    fonts-dejavu-core
    xdg-utils
    xvfb xauth x11-utils poppler-utils desktop-file-utils
    locales
)
# Only the tests that open the exports in LibreOffice need these; where they cannot be had,
# those tests say so and are skipped.
optional=(libreoffice-writer-nogui libreoffice-calc-nogui)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
missing_optional=()
for p in "${optional[@]}"; do installed "$p" || missing_optional+=("$p"); done

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
wait_limit=${KIV_APT_WAIT:-300}
deadline=$((SECONDS + wait_limit))
exec 3>&2 # the script's own messages, even where apt-get's are silenced

# Runs an apt-get command; while another package manager holds the dpkg or apt lock it waits
# (bounded), saying once what it waits for.
apt() {
    local err said=0
    err=$(mktemp)
    while true; do
        if "${sudo_cmd[@]}" apt-get "$@" >/dev/null 2>"$err"; then
            rm -f "$err"
            return 0
        fi
        if ! grep -qiE "could not get lock|unable to lock|is another process using it" "$err"; then
            cat "$err" >&2
            rm -f "$err"
            return 1
        fi
        if [ $SECONDS -ge $deadline ]; then
            rm -f "$err"
            echo "install-deps: another package manager (apt, dpkg or an automatic update) still" \
                "holds the package lock after ${wait_limit} s; let it finish and run this again." >&3
            exit 1
        fi
        if [ $said -eq 0 ]; then
            echo "Waiting for another package manager to finish (at most ${wait_limit} s)..." >&3
            said=1
        fi
        sleep "${KIV_APT_POLL:-3}"
    done
}

if [ ${#missing[@]} -gt 0 ] || [ ${#missing_optional[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]} ${missing_optional[*]}"
    if ! apt install -y -qq --no-install-recommends "${missing[@]}" "${missing_optional[@]}" \
        2>/dev/null; then
        apt update -qq
        if [ ${#missing[@]} -gt 0 ]; then
            apt install -y -qq --no-install-recommends "${missing[@]}"
        fi
        if [ ${#missing_optional[@]} -gt 0 ] \
            && ! apt install -y -qq --no-install-recommends "${missing_optional[@]}" 2>/dev/null; then
            echo "LibreOffice cannot be installed here: the tests that open the exports in it" \
                "will be skipped."
        fi
    fi
fi

# The Czech locale, for the tests that run under it and for clerks' sessions.
if ! locale -a 2>/dev/null | grep -qix "cs_CZ.utf-\?8"; then
    echo "Generating the locale cs_CZ.UTF-8"
    if [ -f /etc/locale.gen ] && grep -q "^# *cs_CZ.UTF-8 UTF-8" /etc/locale.gen; then
        "${sudo_cmd[@]}" sed -i 's/^# *cs_CZ.UTF-8 UTF-8/cs_CZ.UTF-8 UTF-8/' /etc/locale.gen
    elif ! grep -q "^cs_CZ.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
        echo "cs_CZ.UTF-8 UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi
