# cmake -DIN=FILE -DOUT=SOURCE -DNAME=IDENTIFIER -P embed_bytes.cmake
# Writes SOURCE, a C++ file defining the bytes of FILE as
#   extern const unsigned char NAME[]; extern const std::size_t NAME_SIZE;
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}.new" "// Made by the build from ${IN}; do not edit.\n#include <cstddef>\n\n"
  "extern const unsigned char ${NAME}[] = {\n${bytes}\n};\n"
  "extern const std::size_t ${NAME}_SIZE = sizeof ${NAME};\n")
file(RENAME "${OUT}.new" "${OUT}")
