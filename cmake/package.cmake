# Installs the game, its baked assets, a desktop entry and an icon, and packs them into a Debian package:
# `scripts/package` makes it. The game reads its assets beside itself, so both live in lib/quarvell, and the
# command on the path is a link to it.
install(TARGETS quarvell RUNTIME DESTINATION lib/quarvell)
install(DIRECTORY ${BAKED_ASSETS}/ DESTINATION lib/quarvell/assets)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package-link)
file(CREATE_LINK ../lib/quarvell/quarvell ${CMAKE_BINARY_DIR}/package-link/quarvell SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/package-link/quarvell DESTINATION games)
install(FILES cmake/package/quarvell.desktop DESTINATION share/applications)
install(FILES cmake/package/quarvell.svg DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarvell)
set(CPACK_PACKAGE_VENDOR "Quarvell")
set(CPACK_PACKAGE_CONTACT "Quarvell developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle shooting game: cats guard their house against rolling boulders")
set(CPACK_PACKAGE_DESCRIPTION "A squad of cats guards a house against boulders rolling down a road. Money buys
upgrades, rebirth buys permanent ones, guns, pets and fish merge on grids, and time away pays.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# EGL and Mesa's drivers are loaded by name. scripts/package adds the libraries that the program links, as
# dpkg-shlibdeps finds them: CPack's own use of it trips over the assets.
set(QUARVELL_LINKED_PACKAGES "" CACHE STRING "The packages of the libraries that the game links, for the package")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libegl-mesa0, libgl1-mesa-dri")
if(QUARVELL_LINKED_PACKAGES)
  string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS "${QUARVELL_LINKED_PACKAGES}, ")
endif()
include(CPack)
