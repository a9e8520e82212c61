# qz_above_view(<name> PURPOSE "..." [LIBS ...])
#
# A library of the editing surface (the stage, the panes, the dialogs): every
# .cpp of its folder, picked up by glob so that parallel work does not fight
# over the list. It sits above the view and below the shell. Until its folder
# has code it is an interface library, so that the shell can link it anyway.
function(qz_above_view name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_sources)
    add_library(${name} STATIC ${_sources})
    qz_warnings(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_LIBS} qz_view)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_LIBS} qz_view)
  endif()
endfunction()
