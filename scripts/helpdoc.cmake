# The user guide, Tiervane.pdf, printed beside the module from docs/guide/Tiervane.md with pictures
# of the dialogs that the reference host takes of the module itself (qvxhost edit --grab).

add_executable(tiervane_helpdoc ${CMAKE_CURRENT_SOURCE_DIR}/tools/helpdoc/main.cpp)
target_link_libraries(tiervane_helpdoc PRIVATE Qt6::Gui)
set_target_properties(tiervane_helpdoc PROPERTIES OUTPUT_NAME tiervane-helpdoc
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(TIERVANE_GUIDE_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/docs/guide/Tiervane.md)
set(TIERVANE_GUIDE_WORK ${CMAKE_BINARY_DIR}/guide)
set(TIERVANE_GUIDE_PDF ${CMAKE_BINARY_DIR}/bin/Tiervane.pdf)

add_custom_command(
  OUTPUT ${TIERVANE_GUIDE_PDF}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TIERVANE_GUIDE_WORK}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:qvxhost> new ${TIERVANE_GUIDE_WORK}/sample.qvx
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:qvxhost> edit ${TIERVANE_GUIDE_WORK}/sample.qvx
          --grab ${TIERVANE_GUIDE_WORK}/pictures
          --site-structure ${CMAKE_CURRENT_SOURCE_DIR}/examples/site.xml
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:tiervane_helpdoc> ${TIERVANE_GUIDE_SOURCE} ${TIERVANE_GUIDE_WORK}/pictures
          ${TIERVANE_GUIDE_PDF}
  DEPENDS ${TIERVANE_GUIDE_SOURCE} ${CMAKE_CURRENT_SOURCE_DIR}/examples/site.xml tiervane_helpdoc qvxhost Tiervane
  COMMENT "Printing the user guide Tiervane.pdf"
  VERBATIM)
add_custom_target(helpdoc ALL DEPENDS ${TIERVANE_GUIDE_PDF})
