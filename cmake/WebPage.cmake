# The browser build's program and page: quillo.html/.js/.wasm with the packed data (quillo.data:
# the designer data, the template database and the fonts, at /data), the web app manifest, the
# icons and the service worker, all in BUILD/site, ready to be served as they are.
set(QUILLO_GAME_DATA "${CMAKE_SOURCE_DIR}/build/data/GameData" CACHE FILEPATH
  "The template database, made by the desktop build's quillo-author")
set(QUILLO_WEB_ICONS "${CMAKE_SOURCE_DIR}/build/data/icons" CACHE PATH
  "The game's icons (icon-192.png, icon-512.png), drawn by the desktop build's quillo-author")
set(QUILLO_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are")
foreach(needed "${QUILLO_GAME_DATA}" "${QUILLO_FONT_DIR}/DejaVuSans.ttf" "${QUILLO_FONT_DIR}/DejaVuSans-Bold.ttf")
  if(NOT EXISTS "${needed}")
    message(FATAL_ERROR "${needed} is missing (scripts/build-web.sh makes the desktop data first)")
  endif()
endforeach()

set(SITE "${CMAKE_BINARY_DIR}/site")
set(PACKED "${CMAKE_BINARY_DIR}/packed")
set(WEB "${CMAKE_SOURCE_DIR}/web")

# Everything the game reads from its install-data folder, gathered in one folder to pack.
file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
add_custom_command(OUTPUT "${PACKED}.stamp"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${PACKED}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_SOURCE_DIR}/assets" "${PACKED}"
  COMMAND ${CMAKE_COMMAND} -E copy "${QUILLO_GAME_DATA}" "${PACKED}/GameData"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${PACKED}/fonts"
  COMMAND ${CMAKE_COMMAND} -E copy "${QUILLO_FONT_DIR}/DejaVuSans.ttf" "${QUILLO_FONT_DIR}/DejaVuSans-Bold.ttf" "${PACKED}/fonts/"
  COMMAND ${CMAKE_COMMAND} -E touch "${PACKED}.stamp"
  DEPENDS ${ASSET_FILES} "${QUILLO_GAME_DATA}"
  COMMENT "Gathering the data the page packs")
add_custom_target(web_packed DEPENDS "${PACKED}.stamp")

add_executable(quillo src/app/WebMain.cpp src/app/AppOptions.cpp src/app/CommandLine.cpp)
target_link_libraries(quillo PRIVATE quillo_game)
add_dependencies(quillo web_packed)
set_target_properties(quillo PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${SITE}"
  LINK_DEPENDS "${PACKED}.stamp;${WEB}/shell.html;${WEB}/pre.js")
target_link_options(quillo PRIVATE
  -O2
  # The toolchain's own SDL (a JavaScript stand-in) and its ports stay out: the libraries are ours.
  "SHELL:-s USE_SDL=0" "SHELL:-s USE_SDL_IMAGE=0" "SHELL:-s USE_SDL_TTF=0" "SHELL:-s USE_SDL_MIXER=0"
  "SHELL:-s USE_SDL_NET=0"
  # What SDL's browser code calls in the toolchain's JavaScript library (a file: the names hold '$').
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB}/sdl-js-functions.json"
  # The page is small and readable as it is (Debian's emcc cannot run its HTML minifier).
  "SHELL:-s MINIFY_HTML=0"
  "SHELL:-s ENVIRONMENT=web" "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s FORCE_FILESYSTEM=1" -lidbfs.js
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  "SHELL:--preload-file ${PACKED}@/data"
  "SHELL:--shell-file ${WEB}/shell.html" "SHELL:--pre-js ${WEB}/pre.js")

# The page around the program: manifest, icons, service worker (its cache named after the build).
add_custom_command(TARGET quillo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${SITE} -DWEB=${WEB} -DICONS=${QUILLO_WEB_ICONS} -DASSETS=${CMAKE_SOURCE_DIR}/assets -P "${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake"
  COMMENT "Laying out the page in ${SITE}")
