# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out the site from a build's files: they go into a folder named by the
# version and a hash of their contents, beside which stay only the two
# addresses that must not change, the page (index.html) and its service
# worker (sw.js). A browser can then never mix two builds' files: a page
# names only its own build's folder, and a folder's files never change.
#   cmake -D STAGE=/FILES -D SITE=/OUT -D VERSION=0.1 -D WEB=/SOURCE/web -P web/site.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED VERSION)
  message(FATAL_ERROR "site.cmake needs -D VERSION=...")
endif()
foreach(folder STAGE SITE WEB)
  if(NOT IS_ABSOLUTE "${${folder}}")
    message(FATAL_ERROR "site.cmake needs -D ${folder}=... (a folder by its absolute path)")
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "site.cmake: ${STAGE} holds no files")
endif()
set(sums "")
foreach(file ${files})
  file(SHA256 "${STAGE}/${file}" sum)
  string(APPEND sums "${file} ${sum}\n")
endforeach()
string(SHA256 digest "${sums}")
string(SUBSTRING "${digest}" 0 12 digest)
set(SEVANTIK_BUILD "${VERSION}-${digest}")

file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/${SEVANTIK_BUILD}")
file(COPY "${STAGE}/" DESTINATION "${SITE}/${SEVANTIK_BUILD}")

# What the service worker keeps: the page (as the site's address, which is
# what a browser asks for) and every file of the build.
set(kept "\"./\"")
foreach(file ${files})
  string(APPEND kept ",\n  \"${SEVANTIK_BUILD}/${file}\"")
endforeach()
set(SEVANTIK_BUILD_FILES "${kept}")
configure_file("${WEB}/index.html" "${SITE}/index.html" @ONLY)
configure_file("${WEB}/sw.js" "${SITE}/sw.js" @ONLY)
