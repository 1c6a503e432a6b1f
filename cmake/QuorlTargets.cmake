# quorl_area_library(<name> <folder> [MODULE <module>] [LINKS libs...])
# One static library per area of the tree: every .cpp/.c under <folder> (new files are picked up
# on the next build). The area is also added to QuorlAll, which tests and benchmarks link. An area
# of an optional module (MODULE AUDIO, ...) is left out when its QUORL_MODULE_<module> is off.
add_library(QuorlAll INTERFACE)

# A change in one engine file relinks every program that links the changed archive: after a change
# in the object core that is 108 programs (the tests, the benchmarks, the player and the tools),
# 23 s on 2 cores. The test programs link the whole engine as one shared library instead
# (QuorlEngine) and do not relink when only that library changed: the same change then relinks
# the library, the benchmarks and the tools, 13 s. The benchmark programs keep the archives: in the
# shared library thread-local data is reached through __tls_get_addr and calls between files go
# through the PLT, and the allocator, lock-free queue, archive-reader and serialized-file
# benchmarks ran 10-30 % slower (the last below its goal). The player and the tools, which users
# run, keep the archives too. The ThreadSanitizer and AddressSanitizer builds link the suites they
# run to their own archives: with the shared library they would build the whole instrumented
# engine for a few suites.
include(CMakeDependentOption)
cmake_dependent_option(QUORL_SHARED_ENGINE "Test programs link the engine as one shared library" ON
                       "QUORL_BUILD_TESTS;NOT QUORL_TSAN;NOT QUORL_SANITIZE" OFF)

# Most of an engine file's compile time is parsing the headers it shares with its neighbours: a
# unity build parses them once per batch of 8 files. The batches stay small so that changing one
# file recompiles only its batch. File-local names (anonymous namespaces, statics) must therefore
# be unique within an area; a file that cannot share a batch sets SKIP_UNITY_BUILD_INCLUSION.
option(QUORL_UNITY_LIBRARIES "Compile each area library's files in batches of one translation unit" ON)
# 0 puts each whole area into one translation unit: scripts/check-unity-names.sh parses areas so
# to find every clash of file-local names, not only those between today's batch neighbours.
set(QUORL_UNITY_BATCH_SIZE 8 CACHE STRING "Files per unity batch of an area library (0: the whole area)")

# quorl_script_code(TARGET <target> | SOURCES <files...>)
# Script code dereferences references without testing them: a null one faults, and the runtime
# raises System.NullReferenceException from the faulting instruction (VaxoNullReferenceFault.h).
# Its unwind tables must cover every instruction that can fault, not only calls.
function(quorl_script_code)
  cmake_parse_arguments(ARG "" "TARGET" "SOURCES" ${ARGN})
  if(ARG_TARGET)
    target_compile_options(${ARG_TARGET} PRIVATE -fnon-call-exceptions)
  endif()
  if(ARG_SOURCES)
    set_source_files_properties(${ARG_SOURCES} PROPERTIES COMPILE_OPTIONS -fnon-call-exceptions)
  endif()
endfunction()

function(quorl_area_library name folder)
  cmake_parse_arguments(ARG "" "MODULE" "LINKS;EXCLUDE" ${ARGN})
  if(ARG_MODULE AND NOT QUORL_MODULE_${ARG_MODULE})
    return()  # the build leaves the optional module out
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    return()  # the area has no code yet
  endif()
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${QUORL_UNITY_LIBRARIES} UNITY_BUILD_BATCH_SIZE ${QUORL_UNITY_BATCH_SIZE})
  # In a batch the files count as headers, where a type built on an anonymous-namespace type draws
  # -Wsubobject-linkage; there it means nothing (as in the test programs).
  if(QUORL_UNITY_LIBRARIES)
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_precompile_headers(${name} REUSE_FROM QuorlLibraryHeaders)
  # Other areas are linked only once they have code, so an empty area never breaks the link.
  foreach(link IN LISTS ARG_LINKS)
    if(link MATCHES "^Quorl")
      target_link_libraries(${name} PUBLIC $<TARGET_NAME_IF_EXISTS:${link}>)
    else()
      target_link_libraries(${name} PUBLIC ${link})
      set_property(GLOBAL APPEND PROPERTY QUORL_AREA_SYSTEM_LINKS ${link})
    endif()
  endforeach()
  target_link_libraries(QuorlAll INTERFACE ${name})
  set_property(GLOBAL APPEND PROPERTY QUORL_AREAS "${folder}=${name}")
endfunction()

# The area library whose folder holds <path> (the longest match) and that folder, or QuorlAll and
# <path> itself when none does. Test programs link only their own area and what it depends on.
function(quorl_area_for_path path out folder_out)
  get_property(areas GLOBAL PROPERTY QUORL_AREAS)
  set(best QuorlAll)
  set(best_folder ${path})
  set(best_length 0)
  foreach(area IN LISTS areas)
    string(REPLACE "=" ";" pair "${area}")
    list(GET pair 0 folder)
    list(GET pair 1 name)
    string(LENGTH "${folder}" length)
    if((path STREQUAL folder OR path MATCHES "^${folder}/") AND length GREATER best_length)
      set(best ${name})
      set(best_folder ${folder})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
  set(${folder_out} ${best_folder} PARENT_SCOPE)
endfunction()

# quorl_engine_shared_library(<name> [libs...])
# The shared library of every object of every area library and of <libs>, with the libraries
# from outside the engine that the areas link. Programs that link it get the areas' usage
# requirements (headers, options, those libraries), not the archives.
function(quorl_engine_shared_library name)
  get_property(areas GLOBAL PROPERTY QUORL_AREAS)
  list(TRANSFORM areas REPLACE "^.*=" "")
  list(APPEND areas ${ARGN})
  add_library(${name} SHARED)
  foreach(library IN LISTS areas)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${library}>)
  endforeach()
  get_property(system_links GLOBAL PROPERTY QUORL_AREA_SYSTEM_LINKS)
  target_link_libraries(${name} PUBLIC ${system_links})
  foreach(usage INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    set_property(TARGET ${name} PROPERTY INTERFACE_${usage} "$<TARGET_PROPERTY:QuorlAll,INTERFACE_${usage}>")
  endforeach()
  # Headers from outside the tree stay system headers, as the imported targets make them.
  set_property(TARGET ${name} PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES
               "$<FILTER:$<TARGET_PROPERTY:QuorlAll,INTERFACE_INCLUDE_DIRECTORIES>,EXCLUDE,^(${CMAKE_SOURCE_DIR}|${CMAKE_BINARY_DIR})(/|$)>")
endfunction()

# quorl_shared_precompiled_headers(<name> <header> [PROGRAMS] [OPTIONS opts...] [LINKS libs...])
# An object target that precompiles <header> once for many targets, which take it with
# target_precompile_headers(<target> REUSE_FROM <name>). It is compiled as those targets' own code
# is (PROGRAMS: position-independent executable code, else a library's position-independent code;
# the same options; the usage requirements of the same libraries): the compiler refuses a
# precompiled header made with other code-generation settings, and -Winvalid-pch (which CMake adds)
# reports it, since the target would then parse the headers again without a word.
function(quorl_shared_precompiled_headers name header)
  cmake_parse_arguments(ARG "PROGRAMS" "" "OPTIONS;LINKS" ${ARGN})
  get_filename_component(stem ${header} NAME_WE)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp)
  file(WRITE ${source} "// The precompiled header is made while compiling this file.\n")
  add_library(${name} OBJECT ${source})
  if(ARG_PROGRAMS)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  endif()
  target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_precompile_headers(${name} PRIVATE ${header})
endfunction()
