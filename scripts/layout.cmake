# Where an installed Tiervane keeps its parts (GNUInstallDirs), and the same layout in the build tree.
#
#   bin/qvxhost
#   lib/tiervane/Tiervane.uqvx, Tiervane.pdf          the module and its guide, side by side
#   share/tiervane/                                    the files a published page takes along:
#     jquery/..., font-awesome/css, font-awesome/fonts the pinned assets, as in node_modules
#     fontlib/                                         the font library (Material Icons)
#
# qvxhost finds the module and the data folder relative to its own folder, so an installed tree
# works wherever it was installed. The build tree keeps the module beside qvxhost in <build>/bin and
# holds a copy of the data folder where the installed layout puts it, <build>/share/tiervane.
include(GNUInstallDirs)

set(TIERVANE_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/tiervane)
set(TIERVANE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tiervane)
set(TIERVANE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tiervane)
file(RELATIVE_PATH TIERVANE_MODULEDIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/tiervane)
file(RELATIVE_PATH TIERVANE_DATADIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tiervane)
get_filename_component(TIERVANE_BUILD_DATADIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${TIERVANE_DATADIR_FROM_BIN} ABSOLUTE)

# The files qvxhost publishes with a page, relative to node_modules. The jQuery packages are a line
# of their own (the current one, and the one --jquery-legacy publishes), so that a change is one edit;
# publish names the file after the version in the package's manifest.
set(TIERVANE_JQUERY_PACKAGES jquery jquery-legacy)
set(TIERVANE_PUBLISHED_ASSETS)
foreach(package IN LISTS TIERVANE_JQUERY_PACKAGES)
  list(APPEND TIERVANE_PUBLISHED_ASSETS ${package}/dist/jquery.min.js ${package}/package.json)
endforeach()
list(APPEND TIERVANE_PUBLISHED_ASSETS
  font-awesome/css/font-awesome.min.css
  font-awesome/fonts/fontawesome-webfont.ttf
  font-awesome/fonts/fontawesome-webfont.svg
  font-awesome/fonts/fontawesome-webfont.woff
  font-awesome/fonts/fontawesome-webfont.woff2
  font-awesome/fonts/fontawesome-webfont.eot
  font-awesome/fonts/FontAwesome.otf)
# The licences that travel with those files (Font Awesome states its own in its README).
set(TIERVANE_ASSET_LICENCES font-awesome/README.md material-design-icons-iconfont/LICENSE)
foreach(package IN LISTS TIERVANE_JQUERY_PACKAGES)
  file(GLOB licence RELATIVE ${TIERVANE_ASSETS} ${TIERVANE_ASSETS}/${package}/*LICENSE*)
  list(APPEND TIERVANE_ASSET_LICENCES ${licence})
endforeach()
