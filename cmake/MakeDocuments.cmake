# Writes, in BINARY_DIR, the manual page with the build's version and date in
# its title line, the machine-readable copyright file made from the licence,
# and, when GZIP is given, the compressed page and changelog.
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DVERSION=... -DDATE=... [-DGZIP=...] -P MakeDocuments.cmake

file(READ ${SOURCE_DIR}/docs/bannerix.1 page)
string(REGEX REPLACE "(^|\n)\\.TH [^\n]*" "\\1.TH BANNERIX 1 ${DATE} \"bannerix ${VERSION}\" \"User Commands\"" page "${page}")
file(WRITE ${BINARY_DIR}/bannerix.1 "${page}")

# The licence's paragraphs become the indented body of the copyright file's
# licence stanza, an empty line written as " .".
file(READ ${SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]*)\n\n")
  message(FATAL_ERROR "LICENSE does not start with the MIT licence's title and copyright line")
endif()
set(COPYRIGHT_HOLDERS ${CMAKE_MATCH_1})
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence "${licence}")
set(LICENCE_TEXT " ${licence}")
configure_file(${SOURCE_DIR}/cmake/copyright.in ${BINARY_DIR}/copyright @ONLY)

if(GZIP)
  foreach(pair "bannerix.1;${BINARY_DIR}/bannerix.1" "changelog;${SOURCE_DIR}/CHANGELOG")
    list(GET pair 0 name)
    list(GET pair 1 input)
    execute_process(COMMAND ${GZIP} -9 -n -c ${input} OUTPUT_FILE ${BINARY_DIR}/${name}.gz RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip could not compress ${input}")
    endif()
  endforeach()
endif()
