#!/usr/bin/env bash
# Builds the libraries of the web build for WebAssembly from Debian's source packages and prints the prefix:
#   scripts/web-libs.sh
# SDL2, SDL2_ttf (with FreeType and HarfBuzz, so text is shaped as on the desktop), SDL2_image, libpng,
# libjpeg-turbo, zlib and libyaml, each from `apt-get source` (scripts/debian-source.sh); SQLite the game builds
# itself on every platform (cmake/sqlite.cmake). Nothing comes
# from emscripten's ports: they download at build time.
# The prefix sits in the cache (KQ_CACHE_DIR, or kavren-quiz under XDG_CACHE_HOME), in a folder named by a hash
# of the source versions, the compiler's version and this script, so a second build reuses it and any change
# of those builds a new one beside it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${KQ_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kavren-quiz}
# Debian's emcc runs its JavaScript tools on the system's node with Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

packages=(zlib libpng1.6 libjpeg-turbo libyaml freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-image)
mapfile -t trees < <("$here/debian-source.sh" "${packages[@]}")
declare -A src
for i in "${!packages[@]}"; do src[${packages[$i]}]=${trees[$i]}; done

key=$({
  for t in "${trees[@]}"; do basename "$t"; done
  emcc --version | head -n1
  sha256sum "$here/web-libs.sh" | cut -d' ' -f1
} | sha256sum | cut -c1-16)
prefix="$cache/wasm/libs-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/wasm/build-$key"
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"
jobs=${KQ_JOBS:-8}
log="$work/build.log"
echo "building the wasm libraries into $prefix (log: $log)" >&2

# Every library: static, no tests, no tools, found by the next one through the prefix alone.
configure() { # NAME SOURCE [CMAKE OPTIONS...]
  local name=$1 source=$2
  shift 2
  echo "  $name ($SECONDS s)" >&2
  emcmake cmake -S "$source" -B "$work/$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW \
    "$@" >>"$log" 2>&1
}
install_built() { # NAME [TARGET]
  cmake --build "$work/$1" -j "$jobs" ${2:+--target "$2"} >>"$log" 2>&1 &&
  cmake --install "$work/$1" >>"$log" 2>&1
}
# emcc 3.1.6 fails on a '%' in an include path (an epoch in a Debian version): such trees build from a copy.
for p in "${!src[@]}"; do
  case ${src[$p]} in *%*) cp -r "${src[$p]}" "$work/$p-src" && src[$p]="$work/$p-src" ;; esac
done
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=""
fail() { echo "building $1 failed; the end of $log:" >&2; tail -n 30 "$log" >&2; exit 1; }

# zlib's CMake file names a Windows resource that Debian's source leaves out; its own configure needs none.
(cd "${src[zlib]}" && emconfigure ./configure --static --prefix="$prefix" >>"$log" 2>&1 &&
  emmake make -j "$jobs" libz.a >>"$log" 2>&1 && emmake make install >>"$log" 2>&1) || fail zlib
configure libpng "${src[libpng1.6]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF || fail libpng
install_built libpng || fail libpng
# It takes a relative library folder as relative to where it is run from, and CMake's type-size probe misreads emcc's output (it finds a size_t of 9 bytes): wasm32's sizes are given.
configure libjpeg "${src[libjpeg-turbo]}" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 || fail libjpeg
install_built libjpeg || fail libjpeg
configure libyaml "${src[libyaml]}" -DINSTALL_CMAKE_DIR=lib/cmake/yaml || fail libyaml
install_built libyaml || fail libyaml
# FreeType first without HarfBuzz, then HarfBuzz over it: the order the two libraries' own builds expect.
configure freetype "${src[freetype]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON || fail freetype
install_built freetype || fail freetype
configure harfbuzz "${src[harfbuzz]}" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
  -DHB_HAVE_ICU=OFF -DHB_BUILD_UTILS=OFF || fail harfbuzz
install_built harfbuzz || fail harfbuzz
configure sdl2 "${src[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  || fail sdl2
install_built sdl2 || fail sdl2
configure sdl2_ttf "${src[libsdl2-ttf]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF \
  || fail sdl2_ttf
install_built sdl2_ttf || fail sdl2_ttf
configure sdl2_image "${src[libsdl2-image]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF || fail sdl2_image
install_built sdl2_image || fail sdl2_image

# The pkg-config files these builds do not write. Static libraries: what each needs is a plain requirement.
pc() { # NAME VERSION REQUIRES LIBS [CFLAGS]
  printf 'prefix=%s\nName: %s\nDescription: %s for WebAssembly\nVersion: %s\nRequires: %s\nLibs: -L${prefix}/lib %s\nCflags: -I${prefix}/include %s\n' \
    "$prefix" "$1" "$1" "$2" "$3" "$4" "${5:-}" >"$prefix/lib/pkgconfig/$1.pc"
}
version_of() { basename "$1" | sed -E 's/^[^_]+_([0-9]+%)?([0-9.]+).*/\2/'; }
pc SDL2_ttf "$(version_of "${trees[7]}")" "sdl2 freetype2 harfbuzz zlib" -lSDL2_ttf -I'${prefix}'/include/SDL2
pc SDL2_image "$(version_of "${trees[8]}")" "sdl2 libpng libjpeg zlib" -lSDL2_image -I'${prefix}'/include/SDL2
pc yaml-0.1 "$(version_of "${trees[3]}")" "" -lyaml

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
