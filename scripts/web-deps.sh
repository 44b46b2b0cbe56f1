#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_mixer, Bullet, SQLite) for WebAssembly from Debian's
# source packages, once: the result is cached outside the source tree under a stamp of this script and
# the compiler, so later builds reuse it. Prints the folder the libraries were installed into.
#
#   scripts/web-deps.sh            builds what is missing, prints the prefix
#   EMBER_WEB_CACHE=DIR            where the cache lives (default: the user's cache folder)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
jobs="${JOBS:-4}"
cache_root="${EMBER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/emberfront-web}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

stamp="$( { cat "$0"; emcc --version 2>/dev/null | head -1; } | sha256sum | cut -c1-16)"
work="$cache_root/$stamp"
prefix="$work/prefix"
if [ -f "$work/done" ]; then
  echo "$prefix"
  exit 0
fi

log="$work/build.log"
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/sources" "$work/build" "$prefix"
echo "web-deps: building the browser libraries once into $work (log: $log)" >&2

# A private APT set-up with only the source lists, so the machine's own configuration is not touched.
# The lists come from the archive this machine already installs Debian from; the archive's keyring
# checks them, and their hashes check every downloaded file.
. /etc/os-release
archive="$(apt-cache policy | awk -v want="$VERSION_CODENAME/main" '
  $1 ~ /^[0-9]+$/ && $2 ~ /^(https?|ftp|file):/ { uri = $2; suite = $3; next }
  /release / && /o=Debian,/ && suite == want { print uri; exit }')"
if [ -z "$archive" ]; then
  echo "web-deps: no Debian archive for $VERSION_CODENAME main is configured in APT; cannot fetch the sources" >&2
  exit 1
fi
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive $VERSION_CODENAME main" \
  > "$work/apt/sources.list"
apt_options=(
  -o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
  -o APT::Sandbox::User="$(id -un)" -o Debug::NoLocking=1
)
apt-get "${apt_options[@]}" -qq update >>"$log" 2>&1
(cd "$work/sources" && apt-get "${apt_options[@]}" -qq source --download-only libsdl2 libsdl2-mixer bullet sqlite3) >>"$log" 2>&1

# The upstream tree of a source package: its .orig tarball unpacked into a folder of its own.
unpack() {
  local package="$1" dir="$work/build/$1-src"
  local tarball
  tarball="$(ls "$work/sources/${package}"_*.orig.tar.* | head -1)"
  mkdir -p "$dir"
  tar -xf "$tarball" -C "$dir" --strip-components=1
  echo "$dir"
}

emcmake_build() {
  local name="$1" source="$2"
  shift 2
  emcmake cmake -S "$source" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >>"$log" 2>&1
  cmake --build "$work/build/$name" -j "$jobs" >>"$log" 2>&1
  cmake --install "$work/build/$name" >>"$log" 2>&1
}

echo "web-deps: SDL2" >&2
emcmake_build sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

echo "web-deps: SDL2_mixer" >&2
emcmake_build sdl2-mixer "$(unpack libsdl2-mixer)" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON

echo "web-deps: Bullet" >&2
emcmake_build bullet "$(unpack bullet)" -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF

echo "web-deps: SQLite" >&2
sqlite_src="$(unpack sqlite3)"
mkdir -p "$work/build/sqlite"
(cd "$work/build/sqlite" && "$sqlite_src/configure" --disable-tcl >>"$log" 2>&1 && make sqlite3.c >>"$log" 2>&1)
# One thread, no loadable code, and a rollback journal: the page has no shared memory for a write-ahead
# log, and asking for one then keeps the rollback journal.
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -c "$work/build/sqlite/sqlite3.c" -o "$work/build/sqlite/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/build/sqlite/sqlite3.o"
cp "$work/build/sqlite/sqlite3.h" "$prefix/include/"

rm -rf "$work/build" "$work/sources" "$work/apt"
touch "$work/done"
echo "$prefix"
