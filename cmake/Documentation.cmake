# The manual page and the documents a package carries in share/doc/bannerix.
#
# The installed manual page takes its version from the project and its date
# from the build (SOURCE_DATE_EPOCH when it is set, so that two builds make
# the same bytes). Where gzip is found, the page and the changelog are
# installed compressed without a name or a time stamp in the header, as
# man-db and the package tools expect.
find_program(BANNERIX_GZIP gzip)
string(TIMESTAMP BANNERIX_MAN_DATE "%Y-%m-%d" UTC)

set(bannerix_man_page ${CMAKE_BINARY_DIR}/bannerix.1)
set(bannerix_doc_outputs ${bannerix_man_page} ${CMAKE_BINARY_DIR}/copyright)
if(BANNERIX_GZIP)
  list(APPEND bannerix_doc_outputs ${bannerix_man_page}.gz ${CMAKE_BINARY_DIR}/changelog.gz)
endif()
add_custom_command(OUTPUT ${bannerix_doc_outputs}
  COMMAND ${CMAKE_COMMAND}
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
    -DVERSION=${PROJECT_VERSION} -DDATE=${BANNERIX_MAN_DATE} -DGZIP=${BANNERIX_GZIP}
    -P ${CMAKE_SOURCE_DIR}/cmake/MakeDocuments.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/bannerix.1 ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CHANGELOG
    ${CMAKE_SOURCE_DIR}/cmake/MakeDocuments.cmake ${CMAKE_SOURCE_DIR}/cmake/copyright.in
  COMMENT "Writing the manual page and the package documents"
  VERBATIM)
add_custom_target(documents ALL DEPENDS ${bannerix_doc_outputs})

if(BANNERIX_GZIP)
  install(FILES ${bannerix_man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES ${bannerix_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/CHANGELOG DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog)
endif()
# The copyright file holds the licence, as Debian keeps it.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
