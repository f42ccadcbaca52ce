# Writes a C++ source file that holds the bytes of a text file, so that a
# library carries the file built in and needs nothing at run time:
#
#   cmake -DINPUT=FILE -DOUTPUT=SOURCE -DFUNCTION=NAME -DHEADER=HEADER -P ZqEmbedText.cmake
#
# The source includes HEADER and defines `std::string_view NAME()`, which
# gives the file's bytes. They are written as numbers rather than as a string
# literal, so that any byte of the file, and any length, compiles unchanged.
foreach(variable INPUT OUTPUT FUNCTION HEADER)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ZqEmbedText.cmake needs -D${variable}=...")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
# Sixteen bytes to a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n  " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)

file(WRITE "${OUTPUT}.tmp"
"// Generated from ${name} by ZqEmbedText.cmake at build time; do not edit.

#include \"${HEADER}\"

namespace {

// One zero byte more, so that an empty file still makes an array.
constexpr unsigned char bytes[] = {
  ${bytes}0x00};

}  // namespace

std::string_view ${FUNCTION}() {
  return {reinterpret_cast<const char*>(bytes), sizeof bytes - 1};
}
")
# Replaced only when it changed, so that an unchanged file compiles nothing.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
