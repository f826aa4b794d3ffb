# Packages of an installed tree: `cpack -G DEB` (or TGZ) in the build folder, or `make package`.
# The Debian package's run-time dependencies come from dpkg-shlibdeps over the program and the module.
set(CPACK_PACKAGE_NAME tiervane)
set(CPACK_PACKAGE_VENDOR "Tiervane")
set(CPACK_PACKAGE_CONTACT "Tiervane developers <tiervane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Full-screen multi-level menu widget for a web-page designer")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "The widget module Tiervane.uqvx, its user guide, and qvxhost, a host program that edits widgets\n\
and publishes them as web pages with jQuery, Font Awesome and the Material Icons font library.")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/node_modules/;/\\\\.git/")
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}")

# Two Debian packages: tiervane, and tiervane-live-page with the designer's web engine plug-in.
# The tarball holds both.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime)
if(TARGET qvxhost-webengine)
  list(APPEND CPACK_COMPONENTS_ALL livepage)
endif()
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME tiervane)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SUGGESTS tiervane-live-page)
set(CPACK_DEBIAN_LIVEPAGE_PACKAGE_NAME tiervane-live-page)
set(CPACK_DEBIAN_LIVEPAGE_PACKAGE_DEPENDS "tiervane (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_LIVEPAGE_DESCRIPTION
  "The designer window (qvxhost design) shows the published page live beside the widget's picture\n\
through this plug-in for Qt WebEngine. Without it the window shows the picture alone.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
