# wxWidgets through wx-config, as imported interface targets, so that each
# library links only the wx parts it needs:
#   Qz::wxbase    base (streams, strings, config, no GUI)
#   Qz::wxcore    core + base
#   Qz::wxgl      gl + core + base (GL canvases)
#   Qz::wxgui     gl, richtext, html, aui, xrc, core, base
#   Qz::wxwebview webview + the GUI set
find_program(QZ_WX_CONFIG NAMES wx-config REQUIRED)

function(_qz_wx_target name)
  execute_process(COMMAND ${QZ_WX_CONFIG} --cxxflags ${ARGN}
    OUTPUT_VARIABLE _cflags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc1)
  execute_process(COMMAND ${QZ_WX_CONFIG} --libs ${ARGN}
    OUTPUT_VARIABLE _libs OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc2)
  if(NOT _rc1 EQUAL 0 OR NOT _rc2 EQUAL 0)
    message(FATAL_ERROR "wx-config failed for components: ${ARGN}")
  endif()
  separate_arguments(_cflags UNIX_COMMAND "${_cflags}")
  separate_arguments(_libs UNIX_COMMAND "${_libs}")
  set(_defs "")
  set(_incs "")
  set(_opts "")
  foreach(f IN LISTS _cflags)
    if(f MATCHES "^-D(.*)")
      list(APPEND _defs ${CMAKE_MATCH_1})
    elseif(f MATCHES "^-I(.*)")
      list(APPEND _incs ${CMAKE_MATCH_1})
    else()
      list(APPEND _opts ${f})
    endif()
  endforeach()
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_COMPILE_DEFINITIONS "${_defs}"
    INTERFACE_INCLUDE_DIRECTORIES "${_incs}"
    INTERFACE_COMPILE_OPTIONS "${_opts}"
    INTERFACE_LINK_LIBRARIES "${_libs}")
endfunction()

_qz_wx_target(Qz::wxbase base)
_qz_wx_target(Qz::wxcore core base)
_qz_wx_target(Qz::wxgl gl core base)
_qz_wx_target(Qz::wxgui gl richtext html aui xrc core base)
_qz_wx_target(Qz::wxwebview webview gl richtext html aui xrc core base)
