# Gathers the browser's site in ${PROJECT_BINARY_DIR}/site: the page, its modules, the program and the assets,
# with a manifest of every file that the page checks what it fetched against; and, linked from nowhere, the
# benchmark page bench.html with its program.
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

file(GLOB host_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/host/*)
add_custom_target(pelka_site ALL
  COMMAND ${PELKA_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/web/make_site.py ${PELKA_SITE_DIR}
          --build-id-from ${build_id} --program $<TARGET_FILE:pelka> --assets ${PELKA_ASSET_DIR}
          --host ${host_files}
          --bench $<TARGET_FILE:pelka-bench-page> ${PROJECT_SOURCE_DIR}/bench/page/bench.html
  DEPENDS pelka pelka-bench-page pelka_assets ${host_files} ${PROJECT_SOURCE_DIR}/bench/page/bench.html
          ${PROJECT_SOURCE_DIR}/tools/web/make_site.py
  COMMENT "Gathering the site")
