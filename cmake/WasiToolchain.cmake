# Compiles for WebAssembly with WASI's C library, for the browser backend.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

# Every tool of the build is named with its version: the objects are LLVM 19 bitcode, which an archiver or
# linker of another LLVM (Debian's default one, say) cannot read, so a plain name must never be taken.
function(pelka_web_tool variable program package)
  find_program(${variable} ${program} NO_CACHE)
  if(NOT ${variable})
    message(FATAL_ERROR "The browser's build needs ${program}, from the Debian package ${package}: "
                        "install it (tools/install_packages.sh installs every package of packages.txt).")
  endif()
  set(${variable} ${${variable}} PARENT_SCOPE)
endfunction()

pelka_web_tool(PELKA_WEB_CXX clang++-19 clang-19)
pelka_web_tool(PELKA_WEB_AR llvm-ar-19 llvm-19)
pelka_web_tool(PELKA_WEB_RANLIB llvm-ranlib-19 llvm-19)
pelka_web_tool(PELKA_WEB_LD wasm-ld-19 lld-19)

set(CMAKE_CXX_COMPILER ${PELKA_WEB_CXX})
set(CMAKE_AR ${PELKA_WEB_AR} CACHE FILEPATH "" FORCE)
set(CMAKE_RANLIB ${PELKA_WEB_RANLIB} CACHE FILEPATH "" FORCE)
set(CMAKE_CXX_COMPILER_AR ${PELKA_WEB_AR} CACHE FILEPATH "" FORCE)
set(CMAKE_CXX_COMPILER_RANLIB ${PELKA_WEB_RANLIB} CACHE FILEPATH "" FORCE)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
# The driver takes a linker for WebAssembly only as an absolute -fuse-ld.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=${PELKA_WEB_LD}")

# Host programs (the asset tools) are found on the build machine; libraries and headers only in the sysroot.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
