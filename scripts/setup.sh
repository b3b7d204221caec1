#!/usr/bin/env bash
# Installs the Debian 12 packages DraVik needs to build, run and test, and
# only those still missing: on a machine that has them all it does nothing.
# Runs as root, or through sudo otherwise.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config         # tool chain
    qt6-base-dev qt6-svg-dev qt6-webengine-dev           # Qt Widgets, SVG, WebEngine, PrintSupport, Test
    libqt6opengl6-dev                                    # wanted by the WebEngine widgets' CMake package
    libpng-dev                                           # the PNG export's encoder
    libhpdf-dev                                          # libharu, the PDF export's writer
    libfontconfig-dev                                    # the font files the PDF export embeds
    libglib2.0-dev                                       # the desktop's recently-used list
    fonts-liberation2                                    # "Arial" with Arial's metrics
    libgtest-dev libgmock-dev libbenchmark-dev           # tests and benchmarks
    xvfb xauth                                           # a display for screenshots and the clipboard
    xdotool libxtst-dev libxdamage-dev                   # driving the editor and timing it on that display
    librsvg2-bin libxml2-utils imagemagick               # checks of the SVG and the pictures
    poppler-utils                                        # the printed page rendered from its PDF
    libxml2-dev                                          # the XML parser of the SVG tests and the fuzz target
    shared-mime-info xdg-utils libfile-mimeinfo-perl     # the file-type tests
    desktop-file-utils appstream                         # the menu entry and metainfo validators
    locales                                              # a decimal-comma locale for the SVG number test
    groff-base man-db                                    # the man page's check
    qt6-tools-dev qt6-l10n-tools                         # lupdate and lrelease, with their CMake functions
    qt6-translations-l10n                                # Qt's own texts (dialog buttons) in the user's language
    wbritish wamerican wngerman                          # word lists: the translation test's English detector
    clang libclang-rt-14-dev                             # the fuzz targets
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    echo "setup: all ${#packages[@]} packages are installed."
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
