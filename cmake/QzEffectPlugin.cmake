# qz_add_effect_plugin(<target> OUTPUT_NAME <name> SOURCES ... [LIBS ...]
#                      [OUTPUT_DIRECTORY <dir>] [NO_VERSION_NODE] [DEFINITIONS ...])
#
# Builds an effect plug-in <name>.zoefc: a loadable module with hidden
# visibility whose version script exports only GetEffect and
# GetEffectInterface, under the version node that names the interface version
# of engine/EffectTypes.h (the host looks both up under that node), and keeps
# everything else local, so that template code of two plug-ins in one process
# never binds across them. Plug-ins land in the program folder unless
# OUTPUT_DIRECTORY says otherwise (test plug-ins must never go there).
# NO_VERSION_NODE leaves the exports unversioned: only tests want that.
set(QZ_EFFECT_TYPES_HEADER ${CMAKE_SOURCE_DIR}/engine/EffectTypes.h)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QZ_EFFECT_TYPES_HEADER})
file(STRINGS ${QZ_EFFECT_TYPES_HEADER} _qz_effect_version REGEX "^#define QZ_EFFECT_INTERFACE_VERSION [0-9]+")
string(REGEX REPLACE "^#define QZ_EFFECT_INTERFACE_VERSION ([0-9]+).*" "\\1" QZ_EFFECT_INTERFACE_VERSION "${_qz_effect_version}")
if(NOT QZ_EFFECT_INTERFACE_VERSION MATCHES "^[0-9]+$")
  message(FATAL_ERROR "engine/EffectTypes.h has no QZ_EFFECT_INTERFACE_VERSION")
endif()
set(QZ_EFFECT_VERSION_SCRIPT ${CMAKE_BINARY_DIR}/effect_plugin.map)
file(WRITE ${QZ_EFFECT_VERSION_SCRIPT}.in
  "QZEFFECT_${QZ_EFFECT_INTERFACE_VERSION} {\n  global:\n    GetEffect;\n    GetEffectInterface;\n  local:\n    *;\n};\n")
configure_file(${QZ_EFFECT_VERSION_SCRIPT}.in ${QZ_EFFECT_VERSION_SCRIPT} COPYONLY)
set(QZ_EFFECT_LOCAL_SCRIPT ${CMAKE_BINARY_DIR}/effect_plugin_unversioned.map)
file(WRITE ${QZ_EFFECT_LOCAL_SCRIPT}.in
  "{\n  global:\n    GetEffect;\n    GetEffectInterface;\n  local:\n    *;\n};\n")
configure_file(${QZ_EFFECT_LOCAL_SCRIPT}.in ${QZ_EFFECT_LOCAL_SCRIPT} COPYONLY)

# Compile options of code that goes into a plug-in (also its static parts).
function(qz_effect_plugin_code target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    POSITION_INDEPENDENT_CODE ON)
endfunction()

function(qz_add_effect_plugin target)
  cmake_parse_arguments(P "NO_VERSION_NODE" "OUTPUT_NAME;OUTPUT_DIRECTORY" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  if(NOT P_OUTPUT_NAME)
    set(P_OUTPUT_NAME ${target})
  endif()
  add_library(${target} MODULE ${P_SOURCES})
  qz_warnings(${target})
  qz_effect_plugin_code(${target})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".zoefc" OUTPUT_NAME ${P_OUTPUT_NAME})
  if(P_OUTPUT_DIRECTORY)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${P_OUTPUT_DIRECTORY})
  endif()
  if(P_NO_VERSION_NODE)
    set(_script ${QZ_EFFECT_LOCAL_SCRIPT})
  else()
    set(_script ${QZ_EFFECT_VERSION_SCRIPT})
  endif()
  target_link_options(${target} PRIVATE -Wl,--version-script=${_script})
  # Under the sanitizers their runtime lives in the program that loads the
  # plug-in, so the plug-in cannot resolve every symbol on its own.
  if(NOT QZ_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_script})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE ${P_DEFINITIONS})
  target_link_libraries(${target} PRIVATE ${P_LIBS})
endfunction()
