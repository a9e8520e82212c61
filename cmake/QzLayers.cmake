# The layering of our libraries, checked at configure time.
#
# Each of our libraries names the libraries of ours it may link, directly or
# through its interface. A library that links one not on its list (a lower
# layer reaching up) fails the configure, and so does a library of ours with
# no list: a new library says where it stands when it is added.
# Outside libraries (wx sets, OpenGL, zlib, ...) are not listed here; each
# CMakeLists.txt says in its first line which ones it takes.
set(QZ_LAYERS
  "qz_geom:"
  "qz_files:"
  "qz_base:qz_geom qz_files"
  "qz_widgets:qz_base qz_geom"
  "qz_swfkit:qz_files"
  "qz_ascompiler:"
  "qz_fonts:"
  "qz_gl:"
  "qz_model:qz_base qz_geom qz_swfkit"
  "qz_model_clipboard:qz_model qz_widgets qz_base qz_geom qz_swfkit"
  "qz_scene3d:qz_gl qz_fonts qz_geom"
  "qz_scene3d_window:qz_scene3d qz_gl qz_fonts qz_geom"
  "qz_swfobjects:qz_model qz_swfkit qz_ascompiler qz_fonts qz_base qz_geom"
  "qz_engine:qz_model qz_scene3d qz_swfobjects qz_fonts qz_gl qz_base qz_geom qz_swfkit qz_ascompiler"
  "qz_swfexport:qz_engine qz_swfobjects qz_model qz_scene3d qz_fonts qz_gl qz_base qz_geom qz_swfkit qz_ascompiler"
  "qz_commands:qz_engine qz_model qz_scene3d qz_swfobjects qz_fonts qz_gl qz_base qz_geom qz_swfkit qz_ascompiler"
  "qz_effectkit:qz_geom"
  "qz_textfx:qz_effectkit qz_geom"
  "qz_motionfx:qz_effectkit qz_geom"
  "qz_player:qz_base qz_geom"
  "qz_ipc:qz_base qz_geom qz_files"
  "qz_net:"
  # The view and its document services (view/): below the editing surface, never above it.
  "qz_view:qz_commands qz_swfexport qz_engine qz_model_clipboard qz_model qz_widgets qz_base qz_geom qz_scene3d qz_scene3d_window qz_player qz_net"
  # The editing surface: above the view, below the shell; the panes build on the stage's canvases.
  "qz_stage:qz_view qz_commands qz_swfexport qz_engine qz_model_clipboard qz_model qz_widgets qz_base qz_geom qz_scene3d qz_scene3d_window qz_player qz_net"
  "qz_panes:qz_stage qz_view qz_commands qz_swfexport qz_engine qz_model_clipboard qz_model qz_widgets qz_base qz_geom qz_scene3d qz_scene3d_window qz_player qz_net"
  "qz_dialogs:qz_view qz_commands qz_swfexport qz_engine qz_model_clipboard qz_model qz_widgets qz_base qz_geom qz_scene3d qz_scene3d_window qz_player qz_net"
  # The shell may link everything.
  "qz_app:*")

function(_qz_collect_targets dir out)
  get_property(_t DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s IN LISTS _subs)
    _qz_collect_targets(${s} _more)
    list(APPEND _t ${_more})
  endforeach()
  set(${out} ${_t} PARENT_SCOPE)
endfunction()

function(qz_check_layers)
  foreach(entry IN LISTS QZ_LAYERS)
    string(REPLACE ":" ";" _parts "${entry}")
    list(GET _parts 0 _name)
    list(LENGTH _parts _n)
    set(_allowed "")
    if(_n GREATER 1)
      list(GET _parts 1 _allowed)
      separate_arguments(_allowed UNIX_COMMAND "${_allowed}")
    endif()
    set(_allowed_${_name} "${_allowed}")
    set(_known_${_name} 1)
  endforeach()
  _qz_collect_targets(${CMAKE_SOURCE_DIR} _targets)
  foreach(t IN LISTS _targets)
    get_target_property(_type ${t} TYPE)
    get_target_property(_dir ${t} SOURCE_DIR)
    # Test and bench helpers sit above everything and may link anything.
    if(NOT t MATCHES "^qz_" OR NOT _type MATCHES "LIBRARY$" OR _dir MATCHES "^${CMAKE_SOURCE_DIR}/(tests|bench)(/|$)")
      continue()
    endif()
    if(NOT _known_${t})
      message(FATAL_ERROR "library ${t} has no entry in cmake/QzLayers.cmake: add the libraries it may link")
    endif()
    if("${_allowed_${t}}" STREQUAL "*")
      continue()
    endif()
    get_target_property(_links ${t} LINK_LIBRARIES)
    get_target_property(_ilinks ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS _links _ilinks)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(l MATCHES "^qz_" AND NOT l IN_LIST _allowed_${t})
        message(FATAL_ERROR "layering: ${t} may not link ${l} (cmake/QzLayers.cmake)")
      endif()
    endforeach()
  endforeach()
endfunction()
