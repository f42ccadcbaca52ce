# What makes a shared library of the project one that a host program gets
# installed: its public headers as a file set (below HEADER_BASE in the
# source tree, in ZQ_INSTALL_INCLUDEDIR once installed), the project's build
# options, the file name OUTPUT_NAME with the project's version and a soname
# of the major version alone, and the target exported into the package under
# its own name.
#
#   zq_installed_library(TARGET OUTPUT_NAME NAME HEADER_BASE DIR HEADERS FILE...)
function(zq_installed_library target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "OUTPUT_NAME;HEADER_BASE" "HEADERS")
  target_sources(${target} PUBLIC
    FILE_SET HEADERS BASE_DIRS ${ARG_HEADER_BASE} FILES ${ARG_HEADERS})
  target_include_directories(${target} PUBLIC
    $<INSTALL_INTERFACE:${ZQ_INSTALL_INCLUDEDIR}>)
  zq_use_build_options(${target})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${ARG_OUTPUT_NAME}
    EXPORT_NAME ${target}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  install(TARGETS ${target} EXPORT ZqpartutilsTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    FILE_SET HEADERS DESTINATION ${ZQ_INSTALL_INCLUDEDIR})
endfunction()
