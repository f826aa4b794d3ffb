# The build tree's data folder and the install rules; the layout is described in layout.cmake.
# Everything is the "runtime" component but the designer's live page (Qt WebEngine), which is a
# package of its own, so that the widget tools do not pull in a web engine.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME runtime)

# The data folder, staged from the list of published assets and the font library.
set(_datadir_inputs)
foreach(f IN LISTS TIERVANE_PUBLISHED_ASSETS)
  list(APPEND _datadir_inputs ${TIERVANE_ASSETS}/${f})
endforeach()
string(REPLACE ";" "|" _datadir_files "${TIERVANE_PUBLISHED_ASSETS}")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/datadir.stamp
  COMMAND ${CMAKE_COMMAND} -DASSETS=${TIERVANE_ASSETS} -DFILES=${_datadir_files}
          -DFONTLIB=${CMAKE_BINARY_DIR}/fontlib -DOUT=${TIERVANE_BUILD_DATADIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/stage-datadir.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/datadir.stamp
  DEPENDS ${_datadir_inputs} ${CMAKE_CURRENT_LIST_DIR}/stage-datadir.cmake fontlib
          "${CMAKE_BINARY_DIR}/fontlib/Material Icons/MaterialIcons-Regular.ttf"
          "${CMAKE_BINARY_DIR}/fontlib/Material Library/MaterialIcons-Regular.ijmap"
  COMMENT "Staging the data folder ${TIERVANE_BUILD_DATADIR}"
  VERBATIM)
add_custom_target(datadir ALL DEPENDS ${CMAKE_BINARY_DIR}/datadir.stamp)
# Every program that publishes from the build tree needs it.
add_dependencies(qvxhost datadir)
target_compile_definitions(qvxhost_objects PRIVATE
  TIERVANE_MODULEDIR_FROM_BIN="${TIERVANE_MODULEDIR_FROM_BIN}"
  TIERVANE_DATADIR_FROM_BIN="${TIERVANE_DATADIR_FROM_BIN}")

# The manual page, from the program's own help.
set(TIERVANE_MANUAL ${CMAKE_BINARY_DIR}/man/qvxhost.1.gz)
add_custom_command(
  OUTPUT ${TIERVANE_MANUAL}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:qvxhost> -DOUT=${TIERVANE_MANUAL}
          -P ${CMAKE_CURRENT_LIST_DIR}/make-manual.cmake
  DEPENDS qvxhost ${CMAKE_CURRENT_LIST_DIR}/make-manual.cmake
  COMMENT "Writing the manual page qvxhost.1"
  VERBATIM)
add_custom_target(manual ALL DEPENDS ${TIERVANE_MANUAL})

install(TARGETS qvxhost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS Tiervane LIBRARY DESTINATION ${TIERVANE_INSTALL_MODULEDIR})
if(TARGET qvxhost-webengine)
  install(TARGETS qvxhost-webengine LIBRARY DESTINATION ${TIERVANE_INSTALL_MODULEDIR} COMPONENT livepage)
endif()
if(DEFINED TIERVANE_GUIDE_PDF)
  install(FILES ${TIERVANE_GUIDE_PDF} DESTINATION ${TIERVANE_INSTALL_MODULEDIR})
endif()
install(DIRECTORY ${TIERVANE_BUILD_DATADIR}/ DESTINATION ${TIERVANE_INSTALL_DATADIR})
install(FILES ${TIERVANE_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# A double click on a .qvx file opens it in the properties sheet.
install(FILES ${CMAKE_SOURCE_DIR}/apps/qvxhost/desktop/tiervane-qvxhost.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/apps/qvxhost/desktop/tiervane.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

foreach(f IN LISTS TIERVANE_ASSET_LICENCES)
  string(REGEX REPLACE "/.*" "" _package ${f})
  get_filename_component(_name ${f} NAME)
  install(FILES ${TIERVANE_ASSETS}/${f} DESTINATION ${TIERVANE_INSTALL_DOCDIR}/licences/${_package}
          RENAME ${_name})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${TIERVANE_INSTALL_DOCDIR})
