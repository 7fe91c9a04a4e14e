# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the AppStream metadata from its template, with the releases of NEWS.
# AppStream names screenshots by their web address only, so they are listed
# only when SEVANTIK_SCREENSHOT_BASE_URL says where they are published.
# Included by the build; the install test runs it with -P for another address:
#   cmake -D METAINFO_TEMPLATE=IN -D METAINFO_OUTPUT=OUT -D SEVANTIK_APPSTREAM_ID=ID
#         [-D SEVANTIK_SCREENSHOT_BASE_URL=URL] -P metainfo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
sevantik_read_news(${CMAKE_CURRENT_LIST_DIR}/../../NEWS SEVANTIK_RELEASES newest_version newest_date)
file(READ "${METAINFO_TEMPLATE}" metainfo)
string(REGEX REPLACE "/+$" "" SEVANTIK_SCREENSHOT_BASE_URL "${SEVANTIK_SCREENSHOT_BASE_URL}")
if(SEVANTIK_SCREENSHOT_BASE_URL STREQUAL "")
  string(REGEX REPLACE "\n *<!-- screenshots -->.*<!-- end of screenshots -->" "" metainfo "${metainfo}")
elseif(NOT SEVANTIK_SCREENSHOT_BASE_URL MATCHES "^https?://[^/]")
  message(FATAL_ERROR "SEVANTIK_SCREENSHOT_BASE_URL is an http or https address, not \"${SEVANTIK_SCREENSHOT_BASE_URL}\"")
else()
  string(REGEX REPLACE "\n *<!-- (end of )?screenshots -->" "" metainfo "${metainfo}")
endif()
file(CONFIGURE OUTPUT "${METAINFO_OUTPUT}" CONTENT "${metainfo}" @ONLY)
