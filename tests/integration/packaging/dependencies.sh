#!/usr/bin/env bash
# What the staged program needs at run time, as a Debian package would
# declare it: no run path of its own, every library it loads named, and the
# platform plugins it loads in the run-time package list.
# Usage: dependencies.sh STAGE RUNTIME_PACKAGE_LIST
set -euo pipefail
stage="$1"
binary=debian/halvorin/usr/bin/halvorin
cd "$stage"
status=0

if readelf -d "$binary" | grep -E '\((RUNPATH|RPATH)\)'; then
    echo "FAIL: the installed program keeps a run path"
    status=1
fi

mkdir -p debian
printf 'Source: halvorin\n\nPackage: halvorin\nArchitecture: any\n' > debian/control
depends="$(dpkg-shlibdeps -O -e "$binary" 2>/dev/null)"
echo "$depends"
# The SVG icons load through the icon-engine plugin of this package.
if ! grep -q 'libqt6svg6' <<<"$depends"; then
    echo "FAIL: libqt6svg6 is not a detected dependency"
    status=1
fi
# Qt loads its platform plugins at run time: no library names them, so the
# package list must. Without qt6-wayland a Wayland session gets xcb, or an
# abort where no Xwayland runs.
runtime="$2"
for plugin in qt6-qpa-plugins qt6-wayland; do
    if ! grep -qx "$plugin" "$runtime"; then
        echo "FAIL: $plugin is not among the run-time packages ($runtime)"
        status=1
    fi
done
exit "$status"
