# cmake -DPRECONV=preconv -DINPUT=page.1.utf8 -DOUTPUT=page.1 -P AsciiManPage.cmake
#
# A manual page in UTF-8 made ASCII: preconv writes every other character as
# a groff escape (\[u00F3]), as man does before groff reads a page, so that
# groff and lintian read the page alike. preconv's own ".lf" line, which names
# the input file, is dropped.
execute_process(COMMAND ${PRECONV} -e UTF-8 ${INPUT}
                OUTPUT_VARIABLE page
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "preconv failed on ${INPUT}")
endif()
string(REGEX REPLACE "^\\.lf [^\n]*\n" "" page "${page}")
file(WRITE ${OUTPUT} "${page}")
