# pelka_web_assets(TARGET OUTPUT [ASSETS]) adds TARGET, which writes the rendered assets, re-encoded for the
# browser, to the folder OUTPUT, with OUTPUT/manifest.json. ASSETS defaults to ${PELKA_ASSET_DIR}.
# The tool re-encodes only what has changed, so the target runs on every build and is quick when nothing has.
find_program(PELKA_PYTHON python3 HINTS /usr/bin REQUIRED)
find_program(PELKA_CWEBP cwebp REQUIRED)
find_program(PELKA_BROTLI brotli REQUIRED)
find_program(PELKA_SOX sox REQUIRED)

function(pelka_web_assets target output)
  set(assets ${PELKA_ASSET_DIR})
  if(ARGC GREATER 2)
    set(assets ${ARGV2})
  endif()
  cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH root)
  add_custom_target(${target}
    COMMAND ${PELKA_PYTHON} -B ${root}/tools/web/encode_assets.py --assets ${assets} --out ${output} --sources ${root}/src
            --state ${CMAKE_CURRENT_BINARY_DIR}/${target}.state.json
    BYPRODUCTS ${output}/manifest.json
    COMMENT "Encoding the assets for the browser"
    VERBATIM)
  if(TARGET pelka_assets)
    add_dependencies(${target} pelka_assets)
  endif()
endfunction()
