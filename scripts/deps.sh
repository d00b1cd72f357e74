#!/usr/bin/env bash
# Installs the toolchain and test tools that are missing; does nothing when all are present.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
# libboost1.81-dev: Boost.Asio and Boost.Beast (header-only) for `lyrobe serve`, cross-compiled
# with MinGW; rapidjson-dev: RapidJSON (header-only), the reader of its JSON bodies. chromium,
# chromium-driver and python3-selenium: the page's tests in a headless browser.
for p in locales cmake make g++ g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine32:i386 wine64 llvm lld clang python3 xvfb xauth zip imagemagick fpc fpc-source-3.2.2 libgtest-dev googletest libclang-rt-14-dev x11-utils \
         libboost1.81-dev rapidjson-dev chromium chromium-driver python3-selenium; do
  have_pkg "$p" || need+=("$p")
done
# npm bootstraps the npm package's tools (scripts/node-deps.sh): any npm will do.
command -v npm >/dev/null || need+=(npm)
# The command-line tests run Wine in the code pages 1251 and 932 as well as 1252: Wine takes the
# ANSI code page from LANG, which needs the locale generated.
make_locales() {
  for l in ru_RU ja_JP; do
    locale -a 2>/dev/null | grep -qix "$l.utf8" || $SUDO localedef -i "$l" -f UTF-8 "$l.UTF-8"
  done
}
if [ ${#need[@]} -eq 0 ]; then make_locales; exit 0; fi
echo "deps: installing ${need[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
make_locales
