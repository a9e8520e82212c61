# qz_add_test(<name> SOURCES ... [LIBS ...] [GUI] [LABELS ...])
#
# One GoogleTest program per library. Headless programs link the test main
# that initialises wxWidgets without a display; GUI programs link the main that
# starts a wxApp and carry the "gui" label, which the test command runs under
# xvfb-run. Tests are discovered when ctest runs (PRE_TEST), so building never
# needs a display.
if(QZ_BUILD_TESTS AND NOT QZ_FUZZ)
  find_package(GTest REQUIRED)
endif()

function(qz_add_test name)
  if(QZ_FUZZ OR NOT QZ_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  qz_warnings(${name})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE qz_test_main_gui)
    set(_labels gui ${T_LABELS})
  else()
    target_link_libraries(${name} PRIVATE qz_test_main)
    set(_labels unit ${T_LABELS})
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  # A test program's own helpers (fixtures, readers) sit beside its sources.
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # Test code is compiled on every change and runs briefly: -O1 builds it in
  # about half the time of -O2, and the libraries under test keep -O2.
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
    target_compile_options(${name} PRIVATE -O1)
  endif()
  target_compile_definitions(${name} PRIVATE
    QZ_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    QZ_NPM_DIR="${QZ_NPM_DIR}")
  # The discovered tests take one label: a list would lose all but its first
  # entry on the way. Joined, "gui_wm" still answers ctest -L gui and -L wm.
  list(JOIN _labels "_" _labels)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${_labels}"
    DISCOVERY_TIMEOUT 60)
endfunction()
