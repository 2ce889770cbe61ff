# Writes a C++ source that holds the given data files as byte arrays, found by file name through
# content::BuiltInDataFile. Run at build time: cmake -DOUTPUT=<file.cpp> -DFILES="<a;b>" -P EmbedDataFiles.cmake
if(NOT OUTPUT OR NOT FILES)
  message(FATAL_ERROR "EmbedDataFiles.cmake needs -DOUTPUT=<file.cpp> and -DFILES=<list of files>")
endif()

set(arrays "")
set(entries "")
set(index 0)
foreach(path IN LISTS FILES)
  get_filename_component(name "${path}" NAME)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  # Two hex digits a byte; an empty file still gets one byte so the array is valid C++.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f])" "\\1\n    " bytes "${bytes}")
  if(size EQUAL 0)
    set(bytes "0x00,")
  endif()
  string(APPEND arrays "constexpr unsigned char kFile${index}[] = {\n    ${bytes}};\n")
  string(APPEND entries "    {\"${name}\", {reinterpret_cast<const char*>(kFile${index}), ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(source "// Generated at build time from the data folder by cmake/EmbedDataFiles.cmake; do not edit.
#include \"content/data/built_in_data.h\"

#include <array>
#include <utility>

namespace content {
namespace {

${arrays}
const std::array<std::pair<std::string_view, std::string_view>, ${index}> kFiles{{
${entries}}};

}  // namespace

std::optional<std::string_view> BuiltInDataFile(std::string_view name) {
  for (const auto& [fileName, text] : kFiles) {
    if (fileName == name) return text;
  }
  return std::nullopt;
}

}  // namespace content
")

# Rewritten only when it changes, so an unchanged data folder rebuilds nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
