#!/usr/bin/env bash
# check-ts.sh LUPDATE SOURCE-LIST ROOT TS...: runs lupdate over the sources
# (their #include paths from ROOT) into copies of the translation files and
# fails when a copy differs from its file (a text was added, changed or
# dropped in the sources since the last "cmake --build build --target
# update_translations") or holds a text without a finished translation; it
# names those texts.
set -euo pipefail
lupdate=$1 sources=$2 root=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for ts in "$@"; do
    copy=$work/$(basename "$ts")
    cp "$ts" "$copy"
    "$lupdate" -silent -locations none -no-obsolete -no-ui-lines -I "$root" "@$sources" -ts "$copy"
    if ! diff -u "$ts" "$copy" > "$work/diff"; then
        echo "$ts is not up to date with the sources; run: cmake --build build --target update_translations"
        grep '^[-+] *<source>' "$work/diff" || cat "$work/diff"
        status=1
    fi
    # A message whose translation is unfinished: its source precedes it.
    unfinished=$(grep -B1 'type="unfinished"' "$copy" | grep '<source>' || true)
    if [[ -n $unfinished ]]; then
        echo "$ts: texts without a finished translation:"
        echo "$unfinished"
        status=1
    fi
done
((status == 0)) && echo "every text of the sources has a finished translation in: $*"
exit $status
