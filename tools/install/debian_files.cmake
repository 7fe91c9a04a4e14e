# What Debian wants of a package's files, done in CPack's staging folder so
# that a plain install stays as it was: the programs without the compiler's
# notes, the manual pages and the changelog compressed without a time stamp,
# and the copyright file.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
# Debian's games live in /usr/games, and lintian fails a games package
# with programs in /usr/bin.
if(EXISTS "${usr}/bin")
  message(FATAL_ERROR "the Debian package is made from a build configured with -DCMAKE_INSTALL_BINDIR=games")
endif()
file(GLOB programs "${usr}/games/*" "${usr}/libexec/sevantik/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_SEVANTIK_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB pages "${usr}/share/man/man*/*.[0-9]")
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9n "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(doc "${usr}/share/doc/sevantik")
execute_process(COMMAND gzip -9nc "${CPACK_SEVANTIK_CHANGELOG}" OUTPUT_FILE "${doc}/changelog.gz" COMMAND_ERROR_IS_FATAL ANY)
file(READ "${CPACK_SEVANTIK_SOURCE_DIR}/tools/install/copyright" ours)
file(READ "${CPACK_SEVANTIK_SOURCE_DIR}/tools/install/NOTICES" theirs)
file(WRITE "${doc}/copyright" "${ours}${theirs}")
file(CHMOD "${doc}/changelog.gz" "${doc}/copyright" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
