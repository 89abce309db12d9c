# `cmake --build build --target package` makes a Debian package of what the
# install rules install, under /usr (the DEB generator's prefix);
# `--target package_source` makes a source tarball that configures and builds
# on its own.
#
# The package's dependencies are those dpkg-shlibdeps computes from the
# executable, and the libraries the program opens only when it makes a
# picture (libpng, zlib), which no tool can see: their packages are found
# from the files the build was configured with and named with the versions
# of their shlibs entries. The maintainer is the one who signed the latest
# CHANGELOG entry, and that entry must be the project's version.

set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the BANNERIX developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-screen editor for signs and banners in large block letters")
set(CPACK_PACKAGE_DESCRIPTION "\
BANNERIX is a full-screen editor for making signs and banners out of large
block letters. It runs in a terminal as an 80x25 colour PC text screen: every
key of its font becomes a block letter six rows high made of code page 437
block characters, finished lines scroll up, and the function keys give small
text, a box tool, a drop shadow, saving as a plain-text capture with two
generated BASIC programs, printing, a moving banner from a text file and a
help viewer.

The commands bannerix render and bannerix export draw the same letters
outside the editor, for a login message, a web page or a picture: as plain
text, with terminal colours, as code page 437, ANSI art with its SAUCE
record, HTML, SVG, IRC colours or PNG, through filters that crop, flip,
rotate, frame or colour them. bannerix import turns figlet's or toilet's
letters, block art or ANSI art into a drawing the editor opens.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${CMAKE_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG bannerix_changelog_top LIMIT_COUNT 1)
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG bannerix_changelog_signers REGEX "^ -- ")
list(GET bannerix_changelog_signers 0 bannerix_signer)
string(REGEX REPLACE "^ -- (.*>)  .*$" "\\1" bannerix_signer "${bannerix_signer}")
if(NOT bannerix_changelog_top MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}\\) ")
  message(WARNING "the latest CHANGELOG entry is not version ${PROJECT_VERSION}: ${bannerix_changelog_top}")
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${bannerix_signer}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The picture's text font, and the spooler's lp for printing (F8).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "console-data, cups-client")

# The package that holds a library file, and the dependency its shlibs file
# gives for the library's name (libz.so.1: "libz 1 zlib1g (>= 1:1.2.3.3)"),
# else the package's name alone.
function(bannerix_deb_dependency library soname result)
  set(${result} "" PARENT_SCOPE)
  file(REAL_PATH ${library} file)
  string(REGEX REPLACE "^/usr/" "/" rootfile ${file})
  execute_process(COMMAND dpkg-query -S ${file} ${rootfile} OUTPUT_VARIABLE owners ERROR_QUIET)
  if(NOT owners MATCHES "^([^:, ]+)[:,]")
    return()
  endif()
  set(package ${CMAKE_MATCH_1})
  set(dependency ${package})
  execute_process(COMMAND dpkg-query --control-show ${package} shlibs OUTPUT_VARIABLE shlibs ERROR_QUIET)
  if(soname MATCHES "^(.*)\\.so\\.(.*)$")
    set(entry "(^|\n)${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ([^\n]*)")
    if(shlibs MATCHES "${entry}")
      set(dependency ${CMAKE_MATCH_2})
    endif()
  endif()
  set(${result} "${dependency}" PARENT_SCOPE)
endfunction()

find_program(BANNERIX_DPKG_QUERY dpkg-query)
if(BANNERIX_WITH_PNG AND BANNERIX_DPKG_QUERY)
  bannerix_deb_dependency(${BANNERIX_PNG_FILE} ${BANNERIX_PNG_SONAME} bannerix_png_package)
  bannerix_deb_dependency(${BANNERIX_ZLIB_FILE} ${BANNERIX_ZLIB_SONAME} bannerix_zlib_package)

  if(bannerix_png_package AND bannerix_zlib_package)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${bannerix_png_package}, ${bannerix_zlib_package}")
    message(STATUS "Package: depends on ${CPACK_DEBIAN_PACKAGE_DEPENDS}, opened when a picture is made")
  else()
    message(WARNING "the packages of ${BANNERIX_PNG_FILE} and ${BANNERIX_ZLIB_FILE} were not found: the package will not depend on them")
  endif()
endif()

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
string(REGEX REPLACE "([][+.*?^$()|\\\\])" "\\\\\\1" bannerix_source_re ${CMAKE_SOURCE_DIR})
set(CPACK_SOURCE_IGNORE_FILES
  "^${bannerix_source_re}/\\.git(/|$)"
  "^${bannerix_source_re}/build[^/]*/"
  "^${bannerix_source_re}/\\.cache/"
  "/__pycache__/"
  "/compile_commands\\.json$"
  "~$")

include(CPack)
