#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a packager would, and checks
# it: every file the installation should hold and nothing else (the list
# beside this script, in the build's GNUInstallDirs folders); the installed
# program run as its users would (the version, and exports of a stencil with
# texts, so the fonts are measured, to every format), its parts loaded from
# the installation rather than the build folder; and the desktop's file-type
# query, through the installed MIME package, on files the program made.
# Usage: install.sh BUILD_DIR INPUT BINDIR LIBDIR DATADIR MANDIR
set -euo pipefail
build=$1
input=$2
bindir=$3 libdir=$4 datadir=$5 mandir=$6
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix" "$prefix.files"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null
sed -e "s|@BINDIR@|$bindir|" -e "s|@LIBDIR@|$libdir|" -e "s|@DATADIR@|$datadir|" -e "s|@MANDIR@|$mandir|" \
    "$here/install-files.txt" \
    | sort > "$prefix.files"
if ! diff -u "$prefix.files" <(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | sort); then
    echo "install: the installed files differ from tests/app/install-files.txt (- expected, + installed)" >&2
    exit 1
fi

dravik=$prefix/$bindir/dravik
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

# The desktop's own query, with only the installed MIME package to go by:
# by extension, and by content under names that say nothing.
for tool in update-mime-database xdg-mime mimetype; do
    command -v "$tool" > /dev/null || { echo "install: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done
# (The tool's note that the prefix is no data folder of this session is
# expected.)
update-mime-database "$prefix/$datadir/mime" > /dev/null 2>&1
"$dravik" --export-filename="$prefix/made.dkd" "$input"
"$dravik" --export-filename="$prefix/made.dks" "$input"
cp "$prefix/made.dkd" "$prefix/drawing.bin"
cp "$prefix/made.dks" "$prefix/stencil.data"
query() {
    XDG_DATA_DIRS="$prefix/$datadir" XDG_DATA_HOME="$prefix/no-user-data" XDG_CURRENT_DESKTOP= \
        xdg-mime query filetype "$prefix/$1" 2>/dev/null
}
for case in made.dkd:application/x-dravik-drawing drawing.bin:application/x-dravik-drawing \
            made.dks:application/x-dravik-stencil stencil.data:application/x-dravik-stencil; do
    file=${case%%:*} want=${case#*:}
    got=$(query "$file")
    [[ $got == "$want" ]] || { echo "install: xdg-mime says $file is '$got', not $want" >&2; exit 1; }
done
echo "install: the installed program runs and its files are known to the desktop"
