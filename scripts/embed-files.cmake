# Writes OUT, a C++ source that defines one function per input file returning the file's bytes.
#   cmake -DOUT=file.cpp -DHEADER=PageLayer.h -DNAMESPACE=publish::layer -DNAMES="A|B" -DINPUTS="a.js|b.css"
#         -P embed-files.cmake
# The bytes are written as numbers, so nothing in a file can end the literal early.
string(REPLACE "|" ";" NAMES "${NAMES}")
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(body "// Generated at build time from the files it embeds; edit those, not this.\n")
string(APPEND body "#include \"${HEADER}\"\n\nnamespace ${NAMESPACE}\n{\n")
list(LENGTH NAMES count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET NAMES ${i} name)
  list(GET INPUTS ${i} input)
  file(READ "${input}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  # Eighteen bytes a line keeps the file readable in an editor.
  string(REGEX REPLACE "(('[^']+',){18})" "\\1\n    " bytes "${bytes}")
  string(APPEND body "namespace\n{\nconst char k${name}[] = {\n    ${bytes}'\\0'};\n}\n")
  string(APPEND body "std::string_view ${name}()\n{\n    return {k${name}, ${size}};\n}\n\n")
endforeach()
string(APPEND body "} // namespace ${NAMESPACE}\n")
# Rewritten only when the text changes, so unchanged files recompile nothing.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT "${old}" STREQUAL "${body}")
  file(WRITE "${OUT}" "${body}")
endif()
