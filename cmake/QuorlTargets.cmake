# quorl_area_library(<name> <folder> [LINKS libs...])
# One static library per area of the tree: every .cpp/.c under <folder> (new files are picked up
# on the next build). The area is also added to QuorlAll, which tests and benchmarks link.
add_library(QuorlAll INTERFACE)

function(quorl_area_library name folder)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  target_link_libraries(QuorlAll INTERFACE ${name})
endfunction()
