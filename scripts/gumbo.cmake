# gumbo, the check's HTML5 parser, built from its pinned source release (scripts/setup fetches it).
# Compiled as one unit with the host's parse in pieces (apps/qvxhost/check/gumbo/ChunkParse.c),
# which includes its files: the tokenizer's small helpers inline across them (a 4 MB page parses in
# two thirds of the time the separately compiled library takes), and the pieces reach the parser's
# state. Its assertions stay on, as in Debian's own build.
set(GUMBO_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/deps/gumbo-parser-0.13.0/src)
if(NOT EXISTS ${GUMBO_SOURCE}/parser.c)
  message(FATAL_ERROR "${GUMBO_SOURCE}/parser.c is missing: run scripts/setup")
endif()
add_library(gumbo_parser STATIC ${CMAKE_CURRENT_SOURCE_DIR}/apps/qvxhost/check/gumbo/ChunkParse.c)
set_target_properties(gumbo_parser PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(gumbo_parser PRIVATE ${GUMBO_SOURCE})
# Users see the public header alone: the source folder also holds error.h, util.h and vector.h.
set(GUMBO_INCLUDE ${CMAKE_CURRENT_BINARY_DIR}/gumbo-include)
configure_file(${GUMBO_SOURCE}/gumbo.h ${GUMBO_INCLUDE}/gumbo.h COPYONLY)
configure_file(${GUMBO_SOURCE}/tag_enum.h ${GUMBO_INCLUDE}/tag_enum.h COPYONLY)
target_include_directories(gumbo_parser SYSTEM INTERFACE ${GUMBO_INCLUDE})
target_compile_options(gumbo_parser PRIVATE -O3 -UNDEBUG -w)
add_library(gumbo::gumbo ALIAS gumbo_parser)
