# The Debian package, made by CPack from the install rules: cpack -G DEB in the build tree (or
# the package target). Its dependencies are computed from the binary, plus the fonts the
# windows are laid out for.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantelio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Vantelio)
set(CPACK_PACKAGE_CONTACT "Vantelio <info@vantelio.it>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vantelio <info@vantelio.it>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design and check of a passive RC differentiator")
# The long description, below the summary.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Vantelio is a small Italian-language desktop tool. It designs the series\n"
       "capacitor of an RC differentiator driven by a rectangular pulse generator,\n"
       "from the wanted decay of the output pulse, simulates the circuit period\n"
       "after period by forward Euler, and plots input and output with the largest\n"
       "and smallest output voltage; a tooltip reads time and voltage under the\n"
       "mouse.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
# On a Wayland session without Xwayland the program needs the toolkit's Wayland support.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
