# Renders the art and the sound into the folder `assets` beside the programs.
set(PELKA_ASSET_DIR ${PROJECT_BINARY_DIR}/assets)

file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS assets/art/*.svg assets/art/*.py tools/art/*.py)
# The list is a file of its own, so that a picture that is taken away is noticed too.
file(CONFIGURE OUTPUT art_sources.txt CONTENT "${art_sources}")
add_custom_command(
  OUTPUT ${PELKA_ASSET_DIR}/art/index.txt
  COMMAND ${PROJECT_SOURCE_DIR}/tools/art/build_atlases.py ${PELKA_ASSET_DIR}/art
  DEPENDS ${art_sources} ${PROJECT_BINARY_DIR}/art_sources.txt
  COMMENT "Rendering the art")

function(pelka_font role file)
  find_file(PELKA_FONT_${role} ${file} REQUIRED NO_DEFAULT_PATH
            PATHS /usr/share/fonts PATH_SUFFIXES opentype/mplus truetype/motoya-l-maruberi)
  configure_file(${PELKA_FONT_${role}} ${PELKA_ASSET_DIR}/fonts/${role} COPYONLY)
endfunction()
pelka_font(regular Mplus2-Bold.otf)
pelka_font(bold Mplus2-Black.otf)
pelka_font(fallback MTLmr3m.ttf)

include(cmake/Sounds.cmake)

add_custom_target(pelka_assets ALL DEPENDS ${PELKA_ASSET_DIR}/art/index.txt)
add_dependencies(pelka_assets pelka_sounds)
