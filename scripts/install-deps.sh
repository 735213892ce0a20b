#!/usr/bin/env bash
# Installs the Debian 12 packages the suite builds and tests with; installs only what is missing, a package
# counting as present when an installed one provides it.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-psql qt6-charts-dev libgl-dev libxkbcommon-dev
    qt6-translations-l10n
    # the NF-e console's validator page
    qt6-webengine-dev
    libxml2-dev libxml2-utils libssl-dev libcurl4-openssl-dev zlib1g-dev libzip-dev nlohmann-json3-dev
    libzint-dev libqrencode-dev libzxing-dev libcups2-dev libusb-1.0-0-dev libbluetooth-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libpq-dev postgresql-15 postgresql-contrib-15 postgresql-client-15 poppler-utils
    # PDFs with a password (the report engine's encryption step)
    libqpdf-dev
    xmlsec1 openssl fonts-dejavu-core python3-aiosmtpd iso-codes
    clang-format
    # the start-up's test of numbers under a Brazilian desktop locale builds pt_BR.UTF-8 with localedef
    locales
    # the start-up's time-zone test reads America/Sao_Paulo
    tzdata
    # the updater, copier and backup service: dblink (contrib), the local FTP server of the backup tests, the unit
    # checker (systemd-analyze) and the archive checker
    python3-pyftpdlib systemd unzip
    # clang and its runtimes: libFuzzer and the sanitizers (libclang_rt.fuzzer-x86_64.a comes with
    # libclang-rt-14-dev, which libclang-rt-dev pulls in); g++'s sanitizer runtimes come with gcc itself
    clang libclang-rt-dev
    # the schedule's one-off appointment import reads another program's Firebird file through Qt's IBASE driver;
    # its tests make such a file with isql-fb and open it with the embedded engine
    libqt6sql6-ibase firebird3.0-utils firebird3.0-server-core
)

# The installed packages with the names they provide: a virtual package (postgresql-contrib-15 is provided by
# postgresql-15 on Debian 12) is never itself reported as installed, and must not send every run to apt.
present=$(dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}\n' 2>/dev/null | awk -F'|' '
    substr($1, 2, 1) == "i" { print $2; n = split($3, v, ","); for (i = 1; i <= n; i++) { sub(/\(.*/, "", v[i]); gsub(/[ \t]/, "", v[i]); if (v[i] != "") print v[i] } }')
missing=()
for p in "${packages[@]}"; do
    grep -qxF "$p" <<<"$present" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    echo "Instalando pacotes: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
