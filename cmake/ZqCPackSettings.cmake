# `cpack -G DEB` packs exactly what `cmake --install` installs: both
# libraries with their soname links, the headers, the tool with its data
# file, the CMake package and the pkg-config file, in one package.

set(CPACK_PACKAGE_NAME zqpartutils)
set(CPACK_PACKAGE_VENDOR "Zelqar toolkit")
set(CPACK_PACKAGE_CONTACT "Zelqar toolkit maintainers <maintainers@zelqar.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# Dependencies come from the binaries themselves, so the package asks for the
# C and C++ runtimes that the build machine linked against, and no more.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Registers the libraries' sonames, which also makes dpkg run ldconfig.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)

include(CPack)
