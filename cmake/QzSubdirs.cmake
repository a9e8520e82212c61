# qz_add_subdirs(): adds every folder below the current one that has a
# CMakeLists.txt; a folder without one is searched one level further, so
# tests/platform/swfkit works without a tests/platform/CMakeLists.txt.
function(qz_add_subdirs)
  cmake_parse_arguments(S "" "" "EXCLUDE" ${ARGN})
  _qz_add_subdirs_in(${CMAKE_CURRENT_SOURCE_DIR} "" "${S_EXCLUDE}")
endfunction()

function(_qz_add_subdirs_in base prefix exclude)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${base}/${prefix} ${base}/${prefix}*)
  list(SORT _children)
  foreach(child IN LISTS _children)
    set(rel ${prefix}${child})
    if(NOT IS_DIRECTORY ${base}/${rel} OR rel IN_LIST exclude)
      continue()
    endif()
    if(EXISTS ${base}/${rel}/CMakeLists.txt)
      add_subdirectory(${rel})
    elseif(prefix STREQUAL "")
      _qz_add_subdirs_in(${base} ${rel}/ "${exclude}")
    endif()
  endforeach()
endfunction()
