#!/usr/bin/env bash
# The one list of Debian 12 packages this project needs. Installs only what is missing.
#   install-deps.sh run    what building and running the player and its tools needs (scripts/run.sh)
#   install-deps.sh test   that and what the tests and benchmarks need (the default; scripts/test.sh)
#   install-deps.sh peer   the peer engine that scripts/peer-compare.py times the player against
set -euo pipefail
set_name="${1:-test}"

# Building and running the player, the data builder and the content generator.
run_packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config
  # the linker of the test and benchmark programs (CMakeLists.txt, QUORL_FAST_LINKER)
  lld
  # the configure step finds them even when only the player is built
  libgtest-dev libgmock-dev libbenchmark-dev
  # libraries the engine links
  libsparsehash-dev libgc-dev zlib1g-dev libssl-dev uuid-dev liblz4-dev lzma-dev
  # the animation tests compare their curve hash with the object-file library's
  libelf-dev
  libsqlite3-dev libfontconfig-dev
  # URL loading under the shell's connections (OpenSSL flavour: the system's CA store)
  libcurl4-openssl-dev
  # glyph rendering of dynamic fonts
  libfreetype-dev
  # rigid-body simulation under the physics kit
  libbullet-dev
  # reliable UDP under the legacy networking kit
  libenet-dev
  # the window system under the application stand-in
  libsdl2-dev
  # OpenGL ES and desktop GL through glvnd, EGL on Mesa (llvmpipe renders headless)
  libgles-dev libegl-dev libopengl-dev libegl-mesa0 libgl1-mesa-dri
  # sound decoders under the audio kit; libvorbis-dev's encoder writes the game's music
  libsndfile1-dev libvorbis-dev libogg-dev libmpg123-dev libopenmpt-dev
  # video decoding and pixel conversion under the media layer (movies, video textures)
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  # cameras through the video4linux2 input of the same layer
  libavdevice-dev
  # high-quality image resizing under the image blitter
  libstb-dev
  # image files loaded and written at run time, and the ASTC block decoder
  libpng-dev libjpeg62-turbo-dev libastcenc-dev
  # the system's time-zone database, read by the scripts' TimeZoneInfo
  tzdata
  # JSON descriptions read by the data builder
  rapidjson-dev
  # fonts the system-font lookup finds; the content generator draws its labels and glyph files
  # from DejaVu Sans Bold
  fonts-dejavu-core
  # the shader text scanner and parser are generated at build time
  bison flex
  # the demo bundle's movie, photo and chime are made at build time with the command-line encoder
  ffmpeg
)

# What the tests and benchmarks call besides.
test_packages=(
  # a virtual display for windowed runs of the player (xvfb-run), and clicks into it (xdotool)
  xvfb xauth xdotool
  # tools the tests call (the audio tests make their sounds with them; glslangValidator checks
  # the shader texts the engine writes)
  xz-utils sox vorbis-tools lame glslang-tools
  # the image decoder tests compare against these tools' own encoders and decoders
  astcenc imagemagick pngcheck
  # the web request tests run a small HTTP server on the loopback interface, and check the
  # multipart bodies they send with Python's own mail parser
  libcpp-httplib-dev python3
  # the preference tests read the store file back with the standard client
  sqlite3
  # scripts/game-runtime-goals.py counts a frame's instructions under callgrind
  valgrind
)

case "$set_name" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  # the peer that scripts/peer-compare.py times the player against (start-up, whole frames)
  peer) packages=(godot3-server) ;;
  *) echo "usage: install-deps.sh [run|test|peer]" >&2; exit 2 ;;
esac
# The fuzz targets (CMake option QUORL_FUZZ) build with clang and its libFuzzer runtime.
if [ "${QUORL_FUZZ:-0}" = "1" ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
