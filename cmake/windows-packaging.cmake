# The Windows programs in one zip, made by `cpack -G ZIP` in the build
# folder: vorlanth.exe, vorlanth-gui.exe, the README and the licence side by
# side, which is all a user unpacks and runs (the programs need no DLL).
install(FILES README.md LICENSE DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME vorlanth)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vorlanth developers")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
include(CPack)
