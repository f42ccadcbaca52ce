# What `cmake --install` adds beside the libraries and their headers: the
# CMake package and the pkg-config file. Both describe the installed tree
# relative to their own location, so the same files serve an install into
# any prefix, a staged DESTDIR and the Debian package.

include(CMakePackageConfigHelpers)

set(ZQ_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zqpartutils)

install(EXPORT ZqpartutilsTargets
  NAMESPACE Zqpartutils::
  DESTINATION ${ZQ_INSTALL_CMAKEDIR})

configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/ZqpartutilsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZqpartutilsConfig.cmake
  INSTALL_DESTINATION ${ZQ_INSTALL_CMAKEDIR})
# The soname carries the major version alone, so every release of one major
# version can stand in for an earlier one.
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/ZqpartutilsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/ZqpartutilsConfig.cmake
  ${PROJECT_BINARY_DIR}/ZqpartutilsConfigVersion.cmake
  DESTINATION ${ZQ_INSTALL_CMAKEDIR})

# The pkg-config file finds the prefix from its own folder (${pcfiledir}),
# unless the folders were given as absolute paths at configure time.
set(ZQ_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${ZQ_INSTALL_PKGCONFIGDIR}")
  set(ZQ_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH ZQ_PC_PREFIX "/${ZQ_INSTALL_PKGCONFIGDIR}" "/")
  string(REGEX REPLACE "/$" "" ZQ_PC_PREFIX "\${pcfiledir}/${ZQ_PC_PREFIX}")
endif()
# A folder of the pkg-config file: below ${prefix}, or as given when absolute.
function(zq_pkg_config_folder result path)
  if(IS_ABSOLUTE "${path}")
    set(${result} "${path}" PARENT_SCOPE)
  else()
    set(${result} "\${prefix}/${path}" PARENT_SCOPE)
  endif()
endfunction()
zq_pkg_config_folder(ZQ_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
zq_pkg_config_folder(ZQ_PC_INCLUDEDIR "${ZQ_INSTALL_INCLUDEDIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/zqpartutils.pc.in
  ${PROJECT_BINARY_DIR}/zqpartutils.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zqpartutils.pc
  DESTINATION ${ZQ_INSTALL_PKGCONFIGDIR})
