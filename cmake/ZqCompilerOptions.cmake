# Compiler settings shared by every target of the project, carried by one
# interface target instead of global flags.

option(ZQ_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
set(ZQ_SANITIZERS "" CACHE STRING
    "Comma-separated sanitizers for every target, for example address,undefined")

add_library(zq_build_options INTERFACE)
target_compile_features(zq_build_options INTERFACE cxx_std_20)
target_compile_options(zq_build_options INTERFACE
  -Wall -Wextra -Wpedantic
  # Particles are made with designated initialisers that name only the
  # properties that differ from the defaults; every member has a default.
  -Wno-missing-field-initializers
  # g++ 12 at -O3 reports overlapping copies inside std::string's own
  # concatenation ("'" + text + "'") that cannot happen (a known false
  # positive of that release, fixed in 13).
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
  $<$<BOOL:${ZQ_WARNINGS_AS_ERRORS}>:-Werror>)

if(ZQ_SANITIZERS)
  target_compile_options(zq_build_options INTERFACE
    -fsanitize=${ZQ_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(zq_build_options INTERFACE -fsanitize=${ZQ_SANITIZERS})
endif()

# Apply the shared options to a target without making them part of its
# exported interface.
function(zq_use_build_options target)
  target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:zq_build_options>)
  set_target_properties(${target} PROPERTIES
    CXX_EXTENSIONS OFF
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()
