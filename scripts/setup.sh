#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, running and testing need on Debian 12, only what is
# missing; safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache locales
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev qt6-l10n-tools
  libgtest-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation
  xdg-utils qt6-translations-l10n
  desktop-file-utils appstream dpkg-dev help2man man-db
  poppler-utils
)
for flag in "$@"; do
  case "$flag" in
    --smoke) packages+=(xvfb xauth openbox xdotool imagemagick) ;;
    # clang and its runtime libraries (libFuzzer, the sanitizers) for scripts/fuzz.sh
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Instalowanie brakujących pakietów: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The users' setting: the C library's Polish locale, under which the tests run.
if ! locale -a 2>/dev/null | grep -qix 'pl_PL.utf8'; then
  echo "Tworzenie ustawień regionalnych pl_PL.UTF-8"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" localedef -i pl_PL -c -f UTF-8 -A /usr/share/locale/locale.alias pl_PL.UTF-8 || true
  locale -a | grep -qix "pl_PL.utf8" || { echo "Nie udało się utworzyć pl_PL.UTF-8" >&2; exit 1; }
fi
