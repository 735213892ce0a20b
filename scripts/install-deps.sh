#!/usr/bin/env bash
# Installs the Debian 12 packages the suite builds and tests with; installs only what is missing. Only real
# packages belong here (postgresql-15 itself provides the contrib modules): a virtual one never shows as installed.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-psql qt6-charts-dev libgl-dev libxkbcommon-dev
    libxml2-dev libxml2-utils libssl-dev libcurl4-openssl-dev zlib1g-dev libzip-dev
    libzint-dev libqrencode-dev libzxing-dev libcups2-dev libusb-1.0-0-dev libbluetooth-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libpq-dev postgresql-15 postgresql-client-15 poppler-utils
    xmlsec1 openssl fonts-dejavu-core python3-aiosmtpd
    clang-format
    # clang and its runtimes: libFuzzer and the sanitizers (libclang_rt.fuzzer-x86_64.a comes with
    # libclang-rt-14-dev, which libclang-rt-dev pulls in); g++'s sanitizer runtimes come with gcc itself
    clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    echo "Instalando pacotes: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
