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
  if(NOT sources)
    return()  # the area has no code yet
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  # Other areas are linked only once they have code, so an empty area never breaks the link.
  foreach(link IN LISTS ARG_LINKS)
    if(link MATCHES "^Quorl")
      target_link_libraries(${name} PUBLIC $<TARGET_NAME_IF_EXISTS:${link}>)
    else()
      target_link_libraries(${name} PUBLIC ${link})
    endif()
  endforeach()
  target_link_libraries(QuorlAll INTERFACE ${name})
endfunction()
