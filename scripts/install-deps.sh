#!/usr/bin/env bash
# The one list of Debian 12 packages this project needs. Installs only what is missing.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  build-essential cmake ninja-build ccache pkg-config
  # the linker of the test and benchmark programs (CMakeLists.txt, QUORL_FAST_LINKER)
  lld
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
  # a virtual display for windowed runs of the player (xvfb-run), and clicks into it (xdotool)
  xvfb xauth xdotool
  # fonts the system-font lookup finds; the content generator draws its labels and glyph files
  # from DejaVu Sans Bold
  fonts-dejavu-core
  # tools the tests call (the audio tests make their sounds with them; glslangValidator checks
  # the shader texts the engine writes)
  xz-utils sox vorbis-tools lame glslang-tools
  # the image decoder tests compare against these tools' own encoders and decoders
  astcenc imagemagick pngcheck
  # the web request tests run a small HTTP server on the loopback interface, and check the
  # multipart bodies they send with Python's own mail parser
  libcpp-httplib-dev python3
  # the media tests and benchmark make their clips with the command-line encoder
  ffmpeg
  # the preference tests read the store file back with the standard client
  sqlite3
  # the shader text scanner and parser are generated at build time
  bison flex
  # the peer that scripts/peer-compare.py times the player against (start-up, whole frames)
  godot3-server
  # scripts/game-runtime-goals.py counts a frame's instructions under callgrind
  valgrind
)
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
