# Release builds get the protections a distribution's own packages have:
# checked buffer functions, stack canaries, a position-independent
# executable and a read-only relocation table bound at start.
# XL314_HARDENING=OFF leaves them out (the sanitizer build brings its own).
option(XL314_HARDENING "Harden release builds" ON)

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(XL314_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(release_config "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_options("$<${release_config}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;-fstack-protector-strong>")
  if(NOT APPLE)
    add_link_options("$<${release_config}:LINKER:-z,relro,-z,now>")
  endif()
endif()
