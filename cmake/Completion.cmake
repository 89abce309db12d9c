# The bash completion script, made by the build from the command line's
# option table and installed where bash-completion looks for it: its
# completionsdir, under the install prefix, else share/bash-completion/completions.
add_executable(bannerix_completion ${CMAKE_SOURCE_DIR}/src/completion/MakeCompletion.cpp)
target_link_libraries(bannerix_completion PRIVATE bannerix_core)

set(BANNERIX_COMPLETION ${CMAKE_BINARY_DIR}/bannerix.bash-completion)
add_custom_command(OUTPUT ${BANNERIX_COMPLETION}
  COMMAND bannerix_completion ${BANNERIX_COMPLETION}
  DEPENDS bannerix_completion
  COMMENT "Writing the bash completion"
  VERBATIM)
add_custom_target(completion ALL DEPENDS ${BANNERIX_COMPLETION})

# bash-completion's pkg-config file names the directory under its own prefix;
# the same path under ours is where it finds a package's completions.
set(BANNERIX_COMPLETIONS_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
pkg_get_variable(bannerix_completions_dir bash-completion completionsdir)
pkg_get_variable(bannerix_completions_prefix bash-completion prefix)
if(bannerix_completions_dir AND bannerix_completions_prefix
   AND bannerix_completions_dir MATCHES "^${bannerix_completions_prefix}/(.+)$")
  set(BANNERIX_COMPLETIONS_DIR ${CMAKE_MATCH_1})
endif()
install(FILES ${BANNERIX_COMPLETION} DESTINATION ${BANNERIX_COMPLETIONS_DIR} RENAME bannerix)
