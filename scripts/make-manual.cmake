# The manual page qvxhost.1.gz from the built program's own help (`qvxhost help --man`).
#   cmake -DHOST=<qvxhost> -DOUT=<dir>/qvxhost.1.gz -P make-manual.cmake
get_filename_component(dir "${OUT}" DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" page "${OUT}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${HOST}" help --man
                OUTPUT_FILE "${page}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make-manual: ${HOST} help --man failed (${rc})")
endif()
# -n leaves the time and name out, so that the same text gives the same file.
execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make-manual: gzip failed (${rc})")
endif()
