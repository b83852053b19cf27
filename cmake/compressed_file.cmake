# Compresses a file of the build folder into FILE.gz as Debian keeps manual
# pages and changelogs: gzip -9n, without a name or time in the header, so a
# rebuild gives the same bytes. TARGET makes it with every build.
include_guard(GLOBAL)
find_program(GZIP_PROGRAM gzip REQUIRED)

function(vorlanth_compressed_file file target)
  cmake_path(GET file FILENAME name)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${file}
    DEPENDS ${file}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()
