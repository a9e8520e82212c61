# qz_add_fuzzer(<name> SOURCES ... [LIBS ...] [CORPUS dir])
#
# A libFuzzer target, built only in the fuzz configuration (-DQZ_FUZZ=ON with
# clang). Each becomes a ctest test labelled "fuzz" over its committed seed
# corpus; QZ_FUZZ_SECONDS is the budget of all of them together, split evenly
# by qz_add_fuzz_tests() once every target is known, so that a new target
# does not lengthen the run. The target qz_fuzzers builds them all and only
# the libraries they link.
if(QZ_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QZ_FUZZ needs clang (CXX=clang++)")
  endif()
  # Undefined behaviour (an overflow, a bad shift or cast) stops a run like a
  # crash does.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Without full debug information, line tables still give the sanitizers'
  # reports their files and lines, at a fraction of the compile and link time.
  if(NOT QZ_DEBUG_INFO)
    add_compile_options(-gline-tables-only)
  endif()
  add_custom_target(qz_fuzzers)
endif()

# The shortest run worth starting, whatever the split gives, and the time
# each target takes to start and read its corpus, kept out of its share.
set(QZ_FUZZ_MIN_SECONDS 10)
set(QZ_FUZZ_START_SECONDS 5)

function(qz_add_fuzzer name)
  if(NOT QZ_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  qz_warnings(${name})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(qz_fuzzers ${name})
  set_property(GLOBAL APPEND PROPERTY QZ_FUZZERS ${name})
  set_property(GLOBAL PROPERTY QZ_FUZZ_CORPUS_${name} "${F_CORPUS}")
endfunction()

# Adds the fuzz tests, each with its share of QZ_FUZZ_SECONDS. Called once,
# after every subsystem and test folder.
function(qz_add_fuzz_tests)
  get_property(_fuzzers GLOBAL PROPERTY QZ_FUZZERS)
  list(LENGTH _fuzzers _count)
  if(_count EQUAL 0)
    return()
  endif()
  math(EXPR _each "${QZ_FUZZ_SECONDS} / ${_count} - ${QZ_FUZZ_START_SECONDS}")
  if(_each LESS QZ_FUZZ_MIN_SECONDS)
    set(_each ${QZ_FUZZ_MIN_SECONDS})
  endif()
  message(STATUS "fuzz: ${_count} targets, ${_each} s each")
  foreach(name IN LISTS _fuzzers)
    get_property(_corpus GLOBAL PROPERTY QZ_FUZZ_CORPUS_${name})
    # New inputs go to a work folder in the build tree; only seeds are kept
    # in the repository.
    set(_work ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    file(MAKE_DIRECTORY ${_work})
    add_test(NAME ${name} COMMAND ${name} -max_total_time=${_each} -rss_limit_mb=2048 -timeout=10 ${_work} ${_corpus})
    math(EXPR _timeout "${_each} + 120")
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT ${_timeout})
  endforeach()
endfunction()
