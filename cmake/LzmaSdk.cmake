# The LZMA SDK comes from Debian's lzma-dev as C sources under /usr/include/lzma. We build the
# decoder and the encoder (the archive writer and the tests use it) into a small library of our own,
# straight from that system path. _7ZIP_ST leaves out the multi-threaded match finder, which the
# package does not ship.
set(QUORL_LZMA_SDK_DIR /usr/include/lzma CACHE PATH "Folder holding the LZMA SDK sources")
foreach(file LzmaDec.c LzmaEnc.c LzFind.c)
  if(NOT EXISTS ${QUORL_LZMA_SDK_DIR}/${file})
    message(FATAL_ERROR "LZMA SDK source ${QUORL_LZMA_SDK_DIR}/${file} is missing: install lzma-dev")
  endif()
endforeach()

add_library(LzmaSdk STATIC
  ${QUORL_LZMA_SDK_DIR}/LzmaDec.c ${QUORL_LZMA_SDK_DIR}/LzmaEnc.c ${QUORL_LZMA_SDK_DIR}/LzFind.c)
target_compile_definitions(LzmaSdk PUBLIC _7ZIP_ST)
# Third-party code: keep our warning flags from reporting on it.
target_compile_options(LzmaSdk PRIVATE -w)

find_library(QUORL_LZ4_LIBRARY NAMES lz4 REQUIRED)
find_package(ZLIB REQUIRED)
