# SPDX-License-Identifier: GPL-3.0-or-later
# The game in a web page, built with Emscripten: included from CMakeLists.txt
# instead of the native targets (no SDL, no tests, no tools).

set(SEVANTIK_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH
    "A native build folder that holds font_data.cpp, catalog_data.cpp, page_texts.js and pictures/")
set(font_data "${SEVANTIK_NATIVE_BUILD}/font_data.cpp")
set(catalog_data "${SEVANTIK_NATIVE_BUILD}/catalog_data.cpp")
# The page's own texts in the catalogs' languages, made from them with catalog_data.cpp.
set(page_texts "${SEVANTIK_NATIVE_BUILD}/page_texts.js")
foreach(made "${font_data}" "${catalog_data}" "${page_texts}")
  if(NOT EXISTS "${made}")
    message(FATAL_ERROR "${made} is missing: build natively first (tools/web.sh does), "
                        "or point SEVANTIK_NATIVE_BUILD at a native build")
  endif()
endforeach()

# The browser has no PNG files to write and no headless runs.
set(BROWSER_SOURCES ${GAME_SOURCES})
foreach(file platform/png_file.cpp platform/screenshot.cpp platform/headless_machine.cpp)
  list(REMOVE_ITEM BROWSER_SOURCES ${CMAKE_SOURCE_DIR}/${file})
endforeach()
# The snapshots of a kept game are JSON: the system's header-only library, seen
# through a folder of its own so that no other system header comes in.
find_path(SEVANTIK_NLOHMANN_ROOT nlohmann/json.hpp PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json-include)
file(CREATE_LINK ${SEVANTIK_NLOHMANN_ROOT}/nlohmann ${CMAKE_BINARY_DIR}/json-include/nlohmann SYMBOLIC)

add_executable(sevantik ${BROWSER_SOURCES} "${font_data}" "${catalog_data}" platform/browser_machine.cpp
               app/browser_main.cpp app/browser_room.cpp app/command_line.cpp)
target_include_directories(sevantik PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(sevantik SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/json-include)
target_compile_definitions(sevantik PRIVATE SEVANTIK_VERSION="${PROJECT_VERSION}")
# Exceptions carry a closed page and a broken picture file out of the game, as natively.
target_compile_options(sevantik PRIVATE -fexceptions)
set(js_library "${CMAKE_SOURCE_DIR}/platform/browser_machine.js")
set(js_store "${CMAKE_SOURCE_DIR}/app/browser_store.js")
set(js_room "${CMAKE_SOURCE_DIR}/app/browser_room.js")
target_link_options(sevantik PRIVATE
  -fexceptions
  # The game waits in one flow of control; Asyncify lets those waits give the browser its turn.
  -sASYNCIFY
  -sASYNCIFY_IMPORTS=sevantik_browser_wait
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,UTF8ToString,stringToUTF8,lengthBytesUTF8
  "--js-library=${js_library}"
  "--js-library=${js_store}"
  "--js-library=${js_room}")
# The JavaScript libraries are linked into the program, so a change to them links it again.
set_target_properties(sevantik PROPERTIES LINK_DEPENDS "${js_library};${js_store};${js_room}")

# What a web server serves: the page, its texts, its game store and its seat
# in a room, the program, the pictures and the icons, gathered in stage/ and
# laid out as site/ with a folder of the build's own (web/site.cmake).
set(stage "${CMAKE_BINARY_DIR}/stage")
set(site "${CMAKE_BINARY_DIR}/site")
string(REPLACE ";" "\", \"" SEVANTIK_PICTURES "[\"${PICTURE_FILES}\"]")
# The page chooses among the languages, German and one a catalog, and loads
# the chosen one's pictures from its folder where the native build drew them.
set(languages "de")
set(language_pictures "")
set(picture_copies "")
set(language_picture_files "")
foreach(catalog ${CATALOG_FILES})
  get_filename_component(code "${catalog}" NAME_WE)
  list(APPEND languages "${code}")
  set(drawn "")
  # Pictures the native build draws later are found when the build looks again.
  file(GLOB ignored CONFIGURE_DEPENDS "${SEVANTIK_NATIVE_BUILD}/pictures/${code}/*")
  foreach(name ${PICTURE_FILES})
    if(EXISTS "${SEVANTIK_NATIVE_BUILD}/pictures/${code}/${name}")
      list(APPEND drawn "${name}")
      list(APPEND language_picture_files "${SEVANTIK_NATIVE_BUILD}/pictures/${code}/${name}")
      list(APPEND picture_copies COMMAND ${CMAKE_COMMAND} -E make_directory "${stage}/${code}"
           COMMAND ${CMAKE_COMMAND} -E copy_if_different "${SEVANTIK_NATIVE_BUILD}/pictures/${code}/${name}" "${stage}/${code}/")
    endif()
  endforeach()
  string(REPLACE ";" "\", \"" drawn "[\"${drawn}\"]")
  if(drawn STREQUAL "[\"\"]")
    set(drawn "[]")
  endif()
  string(APPEND language_pictures "\"${code}\": ${drawn}, ")
endforeach()
string(REPLACE ";" "\", \"" SEVANTIK_LANGUAGES "[\"${languages}\"]")
string(REGEX REPLACE ", $" "" language_pictures "${language_pictures}")
set(SEVANTIK_LANGUAGE_PICTURES "{${language_pictures}}")
configure_file(web/page.js "${stage}/page.js" @ONLY)
configure_file(web/game_store.js "${stage}/game_store.js" COPYONLY)
configure_file(web/room_seat.js "${stage}/room_seat.js" COPYONLY)
# The manifest lies in the build's folder with its icons: an installed game's
# name and icons are the build's it was installed from, its address the site's.
configure_file(web/sevantik.webmanifest "${stage}/sevantik.webmanifest" COPYONLY)
# The icons are the desktop entry's, drawn by the picture generator too, and the manifest's larger ones.
list(TRANSFORM PICTURE_FILES PREPEND "${SEVANTIK_NATIVE_BUILD}/pictures/" OUTPUT_VARIABLE native_pictures)
foreach(icon sevantik.png sevantik-192.png sevantik-512.png)
  list(APPEND native_pictures "${SEVANTIK_NATIVE_BUILD}/pictures/${icon}")
endforeach()
set(site_templates web/index.html web/sw.js web/site.cmake)
list(TRANSFORM site_templates PREPEND "${CMAKE_SOURCE_DIR}/")
add_custom_command(
  OUTPUT "${site}/index.html" "${site}/sw.js"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:sevantik>
          $<TARGET_FILE_DIR:sevantik>/sevantik.wasm ${native_pictures} "${page_texts}" "${stage}"
  ${picture_copies}
  COMMAND ${CMAKE_COMMAND} -D "STAGE=${stage}" -D "SITE=${site}" -D "VERSION=${PROJECT_VERSION}"
          -D "WEB=${CMAKE_SOURCE_DIR}/web" -P "${CMAKE_SOURCE_DIR}/web/site.cmake"
  DEPENDS sevantik ${native_pictures} ${language_picture_files} "${page_texts}" ${site_templates}
          "${stage}/page.js" "${stage}/game_store.js" "${stage}/room_seat.js" "${stage}/sevantik.webmanifest"
  COMMENT "Laying out ${site}: the page, the program and the pictures in a folder of the build's own"
  VERBATIM)
add_custom_target(site ALL DEPENDS "${site}/index.html")
