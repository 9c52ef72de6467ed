#!/usr/bin/env bash
# Builds the Debian package as a distribution builds it, in a build folder of
# its own: installed under /usr, with Debian's hardening flags on every target
# (fortified functions, strong stack protector, full RELRO, bind-now). Then
# checks it with lintian --pedantic: any tag, of whatever kind, fails.
#   check_package.sh SOURCE_DIR BUILD_DIR
# Leaves the package in BUILD_DIR.
set -euo pipefail

source_dir=$1
build_dir=$2

# From the source folder, as Debian builds: dpkg-buildflags maps it to "." in
# the debugging data, and the flags stay the same from one run to the next.
cd "$source_dir"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }

# The build type None adds no flags of its own, as in Debian's builds.
cmake -S "$source_dir" -B "$build_dir" -G Ninja --log-level=WARNING \
    -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)"
cmake --build "$build_dir" --target package_contents
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)

package=$(ls "$build_dir"/*.deb)
echo "lintian --pedantic on $package:"
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$package"
echo "passed: no tag"
