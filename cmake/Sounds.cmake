# The target pelka_sounds renders assets/music and assets/sounds into ${PELKA_ASSET_DIR}.

find_program(PELKA_PYTHON python3 HINTS /usr/bin REQUIRED)
find_program(PELKA_ABC2MIDI abc2midi REQUIRED)
find_program(PELKA_FLUIDSYNTH fluidsynth REQUIRED)
find_program(PELKA_SOX sox REQUIRED)
find_file(PELKA_SOUND_FONT MuseScore_General_Lite.sf3 PATHS /usr/share/sounds/sf3 REQUIRED)

block()
  cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH root)
  set(tools ${root}/tools/sound)

  file(GLOB scores CONFIGURE_DEPENDS ${root}/assets/music/*.abc)
  set(tunes)
  foreach(score IN LISTS scores)
    cmake_path(GET score STEM name)
    set(tune ${PELKA_ASSET_DIR}/music/${name}.ogg)
    add_custom_command(
      OUTPUT ${tune}
      COMMAND ${PELKA_PYTHON} -B ${tools}/build_music.py ${PELKA_SOUND_FONT} ${score} ${tune}
      DEPENDS ${score} ${tools}/build_music.py ${tools}/studio.py ${PELKA_SOUND_FONT}
      COMMENT "Rendering the ${name} tune"
      VERBATIM)
    list(APPEND tunes ${tune})
  endforeach()

  # The table names the outputs, so a change to it configures the build anew.
  set(table ${root}/assets/sounds/effects.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} effects REGEX "^[a-z]")
  list(TRANSFORM effects REPLACE " .*" ".wav")
  list(TRANSFORM effects PREPEND ${PELKA_ASSET_DIR}/sounds/)
  add_custom_command(
    OUTPUT ${effects}
    COMMAND ${PELKA_PYTHON} -B ${tools}/build_effects.py ${PELKA_SOUND_FONT} ${table} ${PELKA_ASSET_DIR}/sounds
    DEPENDS ${table} ${root}/assets/sounds/jingles.abc ${tools}/build_effects.py ${tools}/studio.py
            ${PELKA_SOUND_FONT}
    COMMENT "Rendering the sound effects"
    VERBATIM)

  add_custom_target(pelka_sounds ALL DEPENDS ${tunes} ${effects})
endblock()
