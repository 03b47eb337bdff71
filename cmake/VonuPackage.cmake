# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` puts in place.
set(CPACK_PACKAGE_NAME vonu)
set(CPACK_PACKAGE_VENDOR Vonu)
set(CPACK_PACKAGE_CONTACT "Vonu developers <vonu@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Loan management for a small Thai lending business")
set(CPACK_PACKAGE_DESCRIPTION [[
A register of borrowers and guarantors, loan contracts with daily, weekly or
monthly instalments, instalment cards, payments and receipts, the interest
adjustment, printed documents and reports, an archive of closed contracts, and
users with their rights. Captions and messages are Thai; amounts are baht.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the executable links, found by dpkg-shlibdeps, and what it loads or shows
# without linking it: Qt's SQLite and PostgreSQL drivers (plugins, which the library scan does not
# see), the Thai fonts and xdg-email (the mail hand-off).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, fonts-thai-tlwg, libthai0, libsane1, xdg-utils")
include(CPack)
