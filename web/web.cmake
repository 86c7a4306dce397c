# The browser build (bash scripts/web.sh): emscripten, with the libraries that script built
# from Debian's sources in build-web/deps. Included before the libraries are looked up.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "GATECRAWL_WEB needs emscripten's toolchain: run bash scripts/web.sh")
endif()
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(GATECRAWL_BENCH OFF CACHE BOOL "" FORCE)
set(GATECRAWL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps" CACHE PATH "Libraries built for the browser")
list(APPEND CMAKE_PREFIX_PATH "${GATECRAWL_WEB_DEPS}")
list(APPEND CMAKE_FIND_ROOT_PATH "${GATECRAWL_WEB_DEPS}")
# The standard library lacks <coroutine>; the shim forwards to its experimental one.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/shim")
# clang 14 warns that the experimental names are deprecated; they are all there is here.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game reports bad files by throwing; the browser build must catch them as the desktop does.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# CMake knows no whole-archive link for emscripten; its linker (wasm-ld) takes the usual flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# SDL's static build names its target SDL2::SDL2-static; the game links SDL2::SDL2.
# emscripten's sysroot has an SDL2 package of its own that downloads SDL: never that one.
set(SDL2_DIR "${GATECRAWL_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "" FORCE)
find_package(SDL2 REQUIRED CONFIG PATHS "${GATECRAWL_WEB_DEPS}/lib/cmake/SDL2" NO_DEFAULT_PATH)
if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
endif()
# The same for SDL2_ttf, whose static target wants FreeType by its module's name.
find_package(freetype CONFIG REQUIRED PATHS "${GATECRAWL_WEB_DEPS}/lib/cmake/freetype" NO_DEFAULT_PATH)
if(NOT TARGET Freetype::Freetype)
  add_library(Freetype::Freetype INTERFACE IMPORTED)
  set_target_properties(Freetype::Freetype PROPERTIES INTERFACE_LINK_LIBRARIES freetype)
endif()
find_package(SDL2_ttf CONFIG REQUIRED PATHS "${GATECRAWL_WEB_DEPS}/lib/cmake/SDL2_ttf" NO_DEFAULT_PATH)
if(NOT TARGET SDL2_ttf::SDL2_ttf AND TARGET SDL2_ttf::SDL2_ttf-static)
  add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED)
  set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES SDL2_ttf::SDL2_ttf-static)
endif()

# Turns the game's executable into the page: index.html, index.js, index.wasm and index.data
# (the assets and the fonts, mounted where the desktop game looks for them).
function(gatecrawl_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html")
  set(fonts "")
  foreach(face 5x8 6x10 6x12 6x13 7x14 9x15 10x20)
    set(file "/usr/share/fonts/X11/misc/${face}.pcf.gz")
    if(EXISTS "${file}")
      list(APPEND fonts "SHELL:--preload-file ${file}@${file}")
    endif()
  endforeach()
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    ${fonts}
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
    -sEXPORTED_RUNTIME_METHODS=[FS,callMain,UTF8ToString,ccall] -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sDISABLE_EXCEPTION_CATCHING=0 -sMINIFY_HTML=0)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")
endfunction()
