# libFuzzer targets, one per fuzz/*Fuzzer.cpp. They need clang:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUORL_BUILD_FUZZERS=ON
#   cmake --build build-fuzz --target ArchiveReaderFuzzer && build-fuzz/ArchiveReaderFuzzer -max_total_time=60
# With g++ the same entry points are driven by the GoogleTest suites over mutated inputs.
option(QUORL_BUILD_FUZZERS "Build the libFuzzer targets (clang only)" OFF)
if(QUORL_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUORL_BUILD_FUZZERS needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
  file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*Fuzzer.cpp)
  foreach(source IN LISTS fuzz_sources)
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE QuorlAll)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
