# cmake -DSCDOC=... -DINPUT=page.scd -DOUTPUT=page -P scdoc.cmake
# scdoc reads standard input and writes standard output; a failed page must
# not leave a half-written file behind for the next build to take as done.
execute_process(COMMAND ${SCDOC} INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT}.part RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "scdoc failed on ${INPUT}")
endif()
# A page with tables says so on its first line, so that man runs tbl before
# groff (lintian reads the page as man does); scdoc does not write the hint.
file(READ ${OUTPUT}.part page)
if(page MATCHES "\n\\.TS\n" AND NOT page MATCHES "^'\\\\\" t")
  file(WRITE ${OUTPUT}.part "'\\\" t\n${page}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
