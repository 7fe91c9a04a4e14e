# SPDX-License-Identifier: GPL-3.0-or-later
# One screenshot for the AppStream metadata: the headless game plays SCRIPT
# in LANGUAGE, and its 320 x 200 screenshot is enlarged as the window shows
# it at its start, 3 x 4 screen pixels a pixel. A line "# shows LANGUAGE:
# TEXT" in the script names a text its screen must show in that language, so
# that a script the game has moved away from fails the build instead of
# publishing another screen.
#   cmake -D GAME=sevantik -D ENLARGE=enlarge_screenshot -D SCRIPT=IN.txt -D LANGUAGE=en -D OUTPUT=OUT.png
#         -P screenshot.cmake
execute_process(COMMAND "${GAME}" --headless --language "${LANGUAGE}" --input "${SCRIPT}" --screenshot "${OUTPUT}.small.png"
                OUTPUT_VARIABLE screen RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: ${error}")
endif()
file(STRINGS "${SCRIPT}" wanted REGEX "^# shows ${LANGUAGE}: " ENCODING UTF-8)
foreach(line IN LISTS wanted)
  string(REGEX REPLACE "^# shows ${LANGUAGE}: " "" text "${line}")
  string(FIND "${screen}" "${text}" found)
  if(found EQUAL -1)
    file(REMOVE "${OUTPUT}.small.png")
    message(FATAL_ERROR "${SCRIPT} should end on a screen that shows \"${text}\", not:\n${screen}")
  endif()
endforeach()
execute_process(COMMAND "${ENLARGE}" "${OUTPUT}.small.png" "${OUTPUT}" 3 4 RESULT_VARIABLE result)
file(REMOVE "${OUTPUT}.small.png")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot enlarge the screenshot of ${SCRIPT}")
endif()
