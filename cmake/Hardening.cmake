# Optimised builds carry the hardening a distribution gives its packages:
# a stack protector and stack-clash probes, control-flow protection where the
# processor has it, the checked forms of the C library's string and memory
# functions (_FORTIFY_SOURCE, which needs optimisation), a position-independent
# executable, and relocations that are bound at start-up and then made
# read-only (full RELRO). Each flag is added only where the toolchain takes it.
# The sanitizer build and unoptimised builds are left as they are.
option(BANNERIX_HARDENING "Harden optimised builds (stack protector, _FORTIFY_SOURCE, PIE, full RELRO)" ON)

if(BANNERIX_HARDENING AND NOT BANNERIX_SANITIZE AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  include(CheckCXXCompilerFlag)
  include(CheckLinkerFlag)
  include(CheckPIESupported)

  set(bannerix_hardening "")
  foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "BANNERIX_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      add_compile_options(${flag})
      list(APPEND bannerix_hardening ${flag})
    endif()
  endforeach()

  # A level the user or the distribution chose in CXXFLAGS is kept; else
  # level 2, replacing whatever the compiler defines by itself.
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
    list(APPEND bannerix_hardening -D_FORTIFY_SOURCE=2)
  endif()

  check_pie_supported(OUTPUT_VARIABLE bannerix_pie_why LANGUAGES CXX)
  if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    list(APPEND bannerix_hardening PIE)
  endif()

  check_linker_flag(CXX "LINKER:-z,relro,-z,now" BANNERIX_HAS_FULL_RELRO)
  if(BANNERIX_HAS_FULL_RELRO)
    add_link_options("LINKER:-z,relro,-z,now")
    list(APPEND bannerix_hardening "full RELRO")
  endif()

  list(JOIN bannerix_hardening ", " bannerix_hardening)
  message(STATUS "Hardening: ${bannerix_hardening}")
elseif(NOT BANNERIX_HARDENING)
  message(STATUS "Hardening: off (BANNERIX_HARDENING=OFF)")
endif()
