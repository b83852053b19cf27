# Debian packages, one per front end, made by `cpack -G DEB` in the build
# folder: vorlanth (the command line, its manual page and completion, the
# documents) and vorlanth-gui (the window, its manual page, desktop entry and
# icon), both of the project's one version.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlanth)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vorlanth developers")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vorlanth developers <vorlanth@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Both packages come from the one source, whose changelog they carry.
set(CPACK_DEBIAN_PACKAGE_SOURCE vorlanth)
# Folders made by the installation are 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The site that holds the support page.
string(REGEX MATCH "^[A-Za-z]+://[^/]+" CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VORLANTH_SUPPORT_PAGE}")
# dpkg-shlibdeps names the packages of the shared libraries the programs
# link (libjpeg62-turbo, libxml2, Qt 6 Widgets and the C++ runtime), each with
# the least version the build needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's package wants the command line's package of the same version.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME vorlanth)
set(CPACK_DEBIAN_CLI_DESCRIPTION "strip Exif metadata from JPEG photos without touching the picture
vorlanth removes the Exif block and its embedded thumbnail from JPEG files.
The picture data is copied byte for byte, never decoded, and the XMP packet
is kept. Each file is written beside its source as NAME_Ex.ext, or over it.
Folders can be cleaned with everything below them, several files at a time.
--show lists what a file carries before and after cleaning.")
set(CPACK_COMPONENTS_ALL cli)

if(TARGET vorlanth-gui)
  set(CPACK_DEBIAN_GUI_PACKAGE_NAME vorlanth-gui)
  set(CPACK_DEBIAN_GUI_DESCRIPTION "window that strips Exif metadata from the JPEG photos dropped on it
vorlanth-gui is a small Qt window, with its texts in Japanese: JPEG photos
dropped on it, or opened with it from a file manager, lose their Exif block
and thumbnail as with the command line vorlanth, the picture untouched.")
  set(CPACK_COMPONENT_GUI_DEPENDS cli)
  # The window's texts are Japanese: without a font that has the glyphs they
  # are empty boxes. Any other Japanese gothic font serves as well.
  set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS "fonts-vlgothic | fonts-japanese-gothic")
  list(APPEND CPACK_COMPONENTS_ALL gui)
endif()

include(CPack)
