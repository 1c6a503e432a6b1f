# quorl_area_library(<name> <folder> [LINKS libs...])
# One static library per area of the tree: every .cpp/.c under <folder> (new files are picked up
# on the next build). The area is also added to QuorlAll, which tests and benchmarks link.
add_library(QuorlAll INTERFACE)

# Most of an engine file's compile time is parsing the headers it shares with its neighbours: a
# unity build parses them once per batch of 8 files. The batches stay small so that changing one
# file recompiles only its batch. File-local names (anonymous namespaces, statics) must therefore
# be unique within an area; a file that cannot share a batch sets SKIP_UNITY_BUILD_INCLUSION.
option(QUORL_UNITY_LIBRARIES "Compile each area library's files in batches of one translation unit" ON)
# 0 puts each whole area into one translation unit: scripts/check-unity-names.sh parses areas so
# to find every clash of file-local names, not only those between today's batch neighbours.
set(QUORL_UNITY_BATCH_SIZE 8 CACHE STRING "Files per unity batch of an area library (0: the whole area)")

function(quorl_area_library name folder)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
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
