#!/bin/sh
# The desktop files as a software centre and a menu read them: the menu
# entry and the AppStream metainfo pass their validators without a hint, and
# the newest release the metainfo names is the program's version.
#
#   check-desktop-files.sh RES_FOLDER VERSION
set -eu

res=$1
version=$2

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup.sh installs it)"; exit 1; }
done

# desktop-file-validate exits 0 on hints; any line it prints is a finding.
findings=$(desktop-file-validate "$res/dravik.desktop" 2>&1) || { echo "$findings"; exit 1; }
if [ -n "$findings" ]; then
    echo "$findings"
    exit 1
fi

# --no-net: the validator would fetch the screenshot, and tests reach no
# network.
appstreamcli validate --pedantic --no-net --explain "$res/io.github.dravik.dravik.metainfo.xml"

newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$res/io.github.dravik.dravik.metainfo.xml" | head -n 1)
if [ "$newest" != "$version" ]; then
    echo "the metainfo's newest release is '$newest', the program's version $version"
    exit 1
fi
echo "desktop files: all clean"
