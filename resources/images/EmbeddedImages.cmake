# The built-in pictures of the user interface are drawn at build time by
# draw_pictures.py and the drawing modules beside it (python3, standard library
# only) and compiled in as byte arrays. foundation/base/CMakeLists.txt includes
# this file and calls qz_embed_images(qz_base).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The labels drawn into the pictures use the DejaVu Sans faces.
find_file(QZ_PICTURE_FONT DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
find_file(QZ_PICTURE_BOLD_FONT DejaVuSans-Bold.ttf
  PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)

set(QZ_PICTURES_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QZ_PICTURES_OUT_DIR ${CMAKE_BINARY_DIR}/generated/images)

add_custom_command(
  OUTPUT ${QZ_PICTURES_OUT_DIR}/EmbeddedImagesData.cpp ${QZ_PICTURES_OUT_DIR}/EmbeddedImagesData.h
  COMMAND ${Python3_EXECUTABLE} ${QZ_PICTURES_SOURCE_DIR}/draw_pictures.py
          --font ${QZ_PICTURE_FONT} --bold-font ${QZ_PICTURE_BOLD_FONT}
          --out ${QZ_PICTURES_OUT_DIR}
  DEPENDS ${QZ_PICTURES_SOURCE_DIR}/draw_pictures.py ${QZ_PICTURES_SOURCE_DIR}/icons.py
          ${QZ_PICTURES_SOURCE_DIR}/raster.py ${QZ_PICTURES_SOURCE_DIR}/fonts.py
          ${QZ_PICTURES_SOURCE_DIR}/faces.py ${QZ_PICTURES_SOURCE_DIR}/dialog_art.py
          ${QZ_PICTURES_SOURCE_DIR}/timeline_art.py ${QZ_PICTURES_SOURCE_DIR}/list_art.py
          ${QZ_PICTURES_SOURCE_DIR}/cursor_art.py ${QZ_PICTURES_SOURCE_DIR}/misc_art.py
          ${QZ_PICTURE_FONT} ${QZ_PICTURE_BOLD_FONT}
  COMMENT "Drawing the built-in pictures"
  VERBATIM)

function(qz_embed_images target)
  target_sources(${target} PRIVATE ${QZ_PICTURES_OUT_DIR}/EmbeddedImagesData.cpp)
  # Public so that tests can read the raw files through qz_png::kAllFiles.
  target_include_directories(${target} PUBLIC ${QZ_PICTURES_OUT_DIR})
endfunction()
