#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program
# there, as a packager's users would: the version, and exports of a stencil
# (with texts, so the fonts are measured) to every format. The program's
# parts must come from the installation, not from the build folder.
# Usage: install.sh BUILD_DIR INPUT
set -euo pipefail
build=$1
input=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null
dravik=$prefix/bin/dravik
"$dravik" --version | grep -q '^dravik '
for type in svg dkd dks png pdf; do
    env -u DISPLAY -u WAYLAND_DISPLAY "$dravik" --export-filename="$prefix/out.$type" "$input"
    test -s "$prefix/out.$type"
done
loaded=$(env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files "$dravik" --export-filename="$prefix/again.png" "$input" 2>&1 \
         | grep -o 'file=[^ ]*libdravik-picture.so' | head -n 1)
case $loaded in
    "file=$prefix/"*) ;;
    *) echo "install: the picture part was not loaded from the installation: ${loaded:-nothing}" >&2; exit 1 ;;
esac
echo "install: the installed program runs"
