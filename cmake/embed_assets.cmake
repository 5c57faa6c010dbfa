# Writes OUTPUT, a source that holds each of FILES by its path from ROOT: qv::embeddedFiles().
set(arrays "")
set(entries "")
set(index 0)
foreach(file ${FILES})
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(([^,]*,){24})" "\\1\n    " bytes "${bytes}")
  file(RELATIVE_PATH name ${ROOT} ${file})
  string(APPEND arrays "const char file${index}[] = {\n    ${bytes}};\n")
  string(APPEND entries "        {\"${name}\", {file${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "#include <map>
#include <string_view>

namespace qv {
namespace {

${arrays}
} // namespace

const std::map<std::string_view, std::string_view>& embeddedFiles() {
    static const std::map<std::string_view, std::string_view> files{
${entries}    };
    return files;
}

} // namespace qv
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
