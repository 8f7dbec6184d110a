# The browser build's libraries, under the names the desktop build's packages give them.
# SDL2, SDL2_ttf (FreeType), SDL2_image, SDL2_mixer, SQLite and SQLiteCpp come compiled for
# WebAssembly by scripts/build-web-deps.sh; the header-only ones (nlohmann_json, valijson, fmt)
# are Debian's own headers, seen through a folder of links so that no other host header is in
# reach of the WebAssembly compiler.
set(QUILLO_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Libraries built by scripts/build-web-deps.sh")
if(NOT EXISTS "${QUILLO_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${QUILLO_WEB_DEPS}: run scripts/build-web-deps.sh first")
endif()

# The game's files are packed into the page at /data; the saves folder is the page's (see web/).
set(QUILLO_RUNTIME_ASSETS "/data")
set(QUILLO_RUNTIME_DATA "/data")

# clang 14's libc++ keeps coroutines under std::experimental and says so on every use. The
# toolchain's own SDL headers (of its JavaScript SDL 1) must not come before ours.
add_compile_options(-Wno-deprecated-experimental-coroutine -fexceptions "SHELL:-s USE_SDL=0")
add_link_options(-fexceptions)

set(HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${HOST_HEADERS}")
foreach(folder nlohmann valijson fmt)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${HOST_HEADERS}/${folder}" SYMBOLIC)
endforeach()

function(web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBRARIES;DEFINITIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} INTERFACE ${ARG_INCLUDES})
  target_link_libraries(${name} INTERFACE ${ARG_LIBRARIES})
  target_compile_definitions(${name} INTERFACE ${ARG_DEFINITIONS})
endfunction()

set(LIB "${QUILLO_WEB_DEPS}/lib")
web_library(PkgConfig::SDL2 INCLUDES "${QUILLO_WEB_DEPS}/include/SDL2"
  LIBRARIES "${LIB}/libSDL2_ttf.a" "${LIB}/libfreetype.a" "${LIB}/libSDL2_image.a" "${LIB}/libSDL2_mixer.a"
            "${LIB}/libSDL2.a")
web_library(PkgConfig::FONTCONFIG)  # the page has no fontconfig: the fonts are packed
web_library(SQLite::SQLite3 INCLUDES "${QUILLO_WEB_DEPS}/include" LIBRARIES "${LIB}/libsqlite3.a")
web_library(SQLiteCpp INCLUDES "${QUILLO_WEB_DEPS}/include" LIBRARIES "${LIB}/libSQLiteCpp.a" "${LIB}/libsqlite3.a")
web_library(nlohmann_json::nlohmann_json INCLUDES "${HOST_HEADERS}")
web_library(valijson INCLUDES "${HOST_HEADERS}")
web_library(fmt::fmt-header-only INCLUDES "${HOST_HEADERS}" DEFINITIONS FMT_HEADER_ONLY)
web_library(Threads::Threads)
