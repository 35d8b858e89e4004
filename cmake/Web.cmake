# What the browser build uses in place of the desktop's libraries: fmt and stb_truetype, both header-only.
# Their headers live beside the build machine's own, so each is reached through a folder of its own, which keeps
# the build machine's C library out of sight.
set(PELKA_WEB_INCLUDE ${PROJECT_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${PELKA_WEB_INCLUDE})
foreach(library fmt stb)
  find_path(PELKA_${library}_HEADERS ${library} PATHS /usr/include REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  file(CREATE_LINK ${PELKA_${library}_HEADERS}/${library} ${PELKA_WEB_INCLUDE}/${library} SYMBOLIC)
endforeach()

add_library(fmt INTERFACE)
add_library(fmt::fmt ALIAS fmt)
target_include_directories(fmt SYSTEM INTERFACE ${PELKA_WEB_INCLUDE})
target_compile_definitions(fmt INTERFACE FMT_HEADER_ONLY=1 FMT_EXCEPTIONS=0)

set(CMAKE_EXECUTABLE_SUFFIX .wasm)
# Every browser of recent years has these, and without them copies, conversions to integers and loops are
# several times slower.
add_compile_options(-mbulk-memory -mnontrapping-fptoint -msimd128 -fno-math-errno)
# The game's deepest calls want more than the linker's 64 kB of stack.
add_link_options(-Wl,-z,stack-size=1048576)
# The whole program optimised as one: the browser's engine compiles each function as the linker leaves it, so
# what is inlined across files here is worth more than it is natively (tools/web/frames_ratio.sh measures it).
add_compile_options(-flto)
add_link_options(-flto)
# The debug sections that the system's C++ library brings along are a third of the program, and no browser
# reads them; the names of the functions stay, for the console's stack traces.
add_link_options(-Wl,--strip-debug)
