# The font library and the Font Awesome folder in the build tree (<build>/fontlib, <build>/fontawesome),
# where the tests and the host program (<bin>/../fontlib) find them.
set(FONTLIB_MATERIAL ${CMAKE_CURRENT_SOURCE_DIR}/node_modules/material-design-icons-iconfont/dist/fonts)
set(FONTLIB_AWESOME ${CMAKE_CURRENT_SOURCE_DIR}/node_modules/font-awesome/fonts)
set(FONTLIB_OUT ${CMAKE_BINARY_DIR}/fontlib)
add_custom_command(
  OUTPUT
    "${FONTLIB_OUT}/Material Icons/MaterialIcons-Regular.ttf"
    "${FONTLIB_OUT}/Material Icons/MaterialIcons-Regular.woff2"
    "${FONTLIB_OUT}/Material Icons/MaterialIcons-Regular.svg"
    "${FONTLIB_OUT}/Material Icons/MaterialIcons-Regular.ijmap"
    "${FONTLIB_OUT}/Material Library/MaterialIcons-Regular.ttf"
    "${FONTLIB_OUT}/Material Library/MaterialIcons-Regular.woff2"
    "${FONTLIB_OUT}/Material Library/MaterialIcons-Regular.ijmap"
    ${CMAKE_BINARY_DIR}/fontawesome/fontawesome-webfont.ttf
    ${CMAKE_BINARY_DIR}/fontawesome/fontawesome-webfont.woff2
    ${CMAKE_BINARY_DIR}/fontawesome/fontawesome-webfont.svg
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/make-font-library ${CMAKE_BINARY_DIR}
  DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/make-font-library
    ${FONTLIB_MATERIAL}/MaterialIcons-Regular.ttf
    ${FONTLIB_MATERIAL}/MaterialIcons-Regular.woff2
    ${FONTLIB_MATERIAL}/MaterialIcons-Regular.svg
    ${FONTLIB_MATERIAL}/MaterialIcons-Regular.ijmap
    ${FONTLIB_AWESOME}/fontawesome-webfont.ttf
    ${FONTLIB_AWESOME}/fontawesome-webfont.woff2
    ${FONTLIB_AWESOME}/fontawesome-webfont.svg
  COMMENT "Assembling the font library from the pinned icon fonts"
  VERBATIM)
add_custom_target(fontlib ALL DEPENDS
  "${FONTLIB_OUT}/Material Icons/MaterialIcons-Regular.ttf"
  "${FONTLIB_OUT}/Material Library/MaterialIcons-Regular.ijmap"
  ${CMAKE_BINARY_DIR}/fontawesome/fontawesome-webfont.ttf)

# The icon tests read the library built here and compare inline SVG against the font with Qt SVG.
# Their program is made later, in tests/, so the link is added once the whole tree is configured.
function(tiervane_prepare_icon_tests)
  if(TARGET icons_tests)
    find_package(Qt6 REQUIRED COMPONENTS Svg)
    target_link_libraries(icons_tests PRIVATE Qt6::Svg)
    add_dependencies(icons_tests fontlib)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tiervane_prepare_icon_tests)
