#!/usr/bin/env bash
# The man page: groff and man read it without a warning, and it describes
# every option the program's help lists (the man page is the reference of
# the command line, so a new option must appear in it).
# Usage: check-man-page.sh MAN_PAGE DRAVIK
set -euo pipefail
page=$1
dravik=$2
for tool in groff man; do
    command -v "$tool" > /dev/null || { echo "man page: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[[ -z $warnings ]] || { echo "man page: groff warns:" >&2; echo "$warnings" >&2; exit 1; }
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
[[ -z $warnings ]] || { echo "man page: man warns:" >&2; echo "$warnings" >&2; exit 1; }
text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
missing=0
for option in $("$dravik" --help-all | grep -oE '^  (-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+'); do
    # Qt's options are written with one dash in the page, as Qt writes them.
    if ! grep -qE -- "(^|[^a-z-])(${option}|${option#-})([^a-z-]|$)" <<< "$text"; then
        echo "man page: $option is not described" >&2
        missing=1
    fi
done
[[ $missing == 0 ]] || exit 1
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
    grep -q "^$section" <<< "$text" || { echo "man page: no $section section" >&2; exit 1; }
done
echo "man page: clean, and every option is described"
