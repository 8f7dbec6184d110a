# Run after the browser program links (cmake -P): lays the page's other files beside it in SITE.
# The service worker's cache is named after the content of the built files, so a new build
# replaces the cached one and an unchanged build keeps it.
set(version "")
foreach(name quillo.html quillo.js quillo.wasm quillo.data)
  file(MD5 "${SITE}/${name}" sum)
  string(APPEND version "${sum}")
endforeach()
string(MD5 CACHE_VERSION "${version}")
configure_file("${WEB}/sw.js.in" "${SITE}/sw.js" @ONLY)
file(COPY_FILE "${SITE}/quillo.html" "${SITE}/index.html")
file(COPY_FILE "${WEB}/manifest.webmanifest" "${SITE}/manifest.webmanifest")
# The game's own pages (about, privacy) open in a tab of their own.
file(REMOVE_RECURSE "${SITE}/pages")
file(COPY "${ASSETS}/pages" DESTINATION "${SITE}")
foreach(icon icon-192.png icon-512.png)
  if(EXISTS "${ICONS}/${icon}")
    file(COPY_FILE "${ICONS}/${icon}" "${SITE}/${icon}")
  else()
    message(WARNING "${ICONS}/${icon} is missing: the page installs without its icon")
  endif()
endforeach()
