# pugixml built from its pinned source release (scripts/setup fetches it) in its compact form: a
# site structure of 100,000 pages and 250,000 bookmarks takes 9 MB as a document instead of 45 MB,
# and is read faster for it, as fewer pages of memory are touched.
set(PUGIXML_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/deps/pugixml-1.13/src)
if(NOT EXISTS ${PUGIXML_SOURCE}/pugixml.cpp)
  message(FATAL_ERROR "${PUGIXML_SOURCE}/pugixml.cpp is missing: run scripts/setup")
endif()
add_library(pugixml_compact STATIC ${PUGIXML_SOURCE}/pugixml.cpp)
target_include_directories(pugixml_compact SYSTEM PUBLIC ${PUGIXML_SOURCE})
# Public: the layout of the document's nodes depends on it, in every file that includes the header.
target_compile_definitions(pugixml_compact PUBLIC PUGIXML_COMPACT)
target_compile_options(pugixml_compact PRIVATE -w)
add_library(pugixml::pugixml ALIAS pugixml_compact)
