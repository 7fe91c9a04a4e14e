# The Debian package: cpack -G DEB in a Release build laid out as Debian's
# games are; tools/package.sh makes it (see docs/installing.md).
set(SEVANTIK_PACKAGE_MAINTAINER "The Sevantik developers <sevantik@developers.invalid>" CACHE STRING
    "Maintainer of the Debian package, a name and a mail address")
set(CPACK_PACKAGE_NAME sevantik)
set(CPACK_PACKAGE_VENDOR "The Sevantik developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shipping business game for one to four shipowners")
set(CPACK_PACKAGE_DESCRIPTION "A turn-based shipping business game of the eighties, remade for a modern
machine. One to four shipowners share one screen, keyboard and mouse and
take turns, each running a company with ships, routes, freight contracts,
goods and shares; the first share price above 249 wins.

All texts of the game are German. Its 320 x 200 picture is enlarged in a
window or on the full screen; it plays in 16 colours or in 4, with the
mouse or with the keys alone, and keeps every game to go on with later. It
also plays from an input script without a window, and comes with a
converter of its pictures to PNG and back.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SEVANTIK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
set(CPACK_SEVANTIK_CHANGELOG ${CMAKE_BINARY_DIR}/changelog)
set(CPACK_SEVANTIK_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_SEVANTIK_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_files.cmake)
include(CPack)
