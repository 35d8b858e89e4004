# Gathers the browser's site in ${PROJECT_BINARY_DIR}/site: the page, its modules, the service worker, the home
# screen's manifest and icons, the program and the assets as re-encoded for the browser, with a manifest of every
# file that the page checks what it fetched against; and, linked from nowhere, the benchmark page bench.html with
# its program.
include(cmake/WebAssets.cmake)
find_program(PELKA_RSVG rsvg-convert REQUIRED)

set(PELKA_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(build_id ${PROJECT_BINARY_DIR}/build_id.cpp)
add_custom_target(pelka_build_id
  COMMAND ${PELKA_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/web/build_id.py ${PROJECT_SOURCE_DIR} ${build_id}
  BYPRODUCTS ${build_id}
  COMMENT "Naming the build")
foreach(program pelka pelka-bench-page)
  target_sources(${program} PRIVATE ${build_id})
  add_dependencies(${program} pelka_build_id)
endforeach()

set(web_assets ${PROJECT_BINARY_DIR}/web_assets)
pelka_web_assets(pelka_web_assets ${web_assets})

# The home screen's icons: the plain ones may have clear corners, the maskable one fills its square, since the
# phone cuts its own shape out of it.
set(icon_dir ${PROJECT_BINARY_DIR}/icons)
set(icons)
foreach(icon "icon 192" "icon 512" "maskable 512")
  separate_arguments(icon)
  list(GET icon 0 source)
  list(GET icon 1 side)
  set(output ${icon_dir}/${source}-${side}.png)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND ${PELKA_RSVG} --width ${side} --height ${side} --output ${output}
            ${PROJECT_SOURCE_DIR}/assets/art/_home/${source}.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/_home/${source}.svg
    COMMENT "Drawing the home screen's icon ${source}-${side}.png")
  list(APPEND icons ${output})
endforeach()

file(GLOB host_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/host/*)
# The numbers that the page shares with the game, as a module written from the game's headers, and the page's
# files that cannot import it, filled in from the same headers.
set(shared_dir ${PROJECT_BINARY_DIR}/shared_numbers)
set(host_filled ${PROJECT_SOURCE_DIR}/src/platform/web/host/page.css
                ${PROJECT_SOURCE_DIR}/src/platform/web/host/manifest.webmanifest)
list(REMOVE_ITEM host_files ${host_filled})
set(shared_files ${shared_dir}/shared_numbers.js)
foreach(filled ${host_filled})
  cmake_path(GET filled FILENAME name)
  list(APPEND shared_files ${shared_dir}/${name})
endforeach()
add_custom_command(
  OUTPUT ${shared_files}
  COMMAND ${PELKA_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/web/shared_numbers.py ${PROJECT_SOURCE_DIR}/src ${shared_dir}
          --fill ${host_filled} --depfile ${shared_dir}/headers.d
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/shared_numbers.py ${host_filled}
  DEPFILE ${shared_dir}/headers.d
  COMMENT "Writing the numbers that the page shares with the game")
list(APPEND host_files ${shared_files})
add_custom_target(pelka_site ALL
  COMMAND ${PELKA_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/web/make_site.py ${PELKA_SITE_DIR}
          --build-id-from ${build_id} --program $<TARGET_FILE:pelka> --assets ${web_assets}
          --host ${host_files} ${icons} $<TARGET_FILE:pelka-sound>
          --bench $<TARGET_FILE:pelka-bench-page> ${PROJECT_SOURCE_DIR}/bench/page/bench.html
  DEPENDS pelka pelka-sound pelka-bench-page pelka_web_assets ${host_files} ${icons}
          ${PROJECT_SOURCE_DIR}/bench/page/bench.html ${PROJECT_SOURCE_DIR}/tools/web/make_site.py
  COMMENT "Gathering the site")
