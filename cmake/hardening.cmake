# Every program a user runs is built as a distribution hardens its packages: stack protector,
# fortified libc calls (they need optimisation, so not in Debug), stack-clash and control-flow
# protection, PIE and a read-only relocation table bound at start. The caller's own flags (a
# distribution's, from dpkg-buildflags through CXXFLAGS and LDFLAGS) come first: each kind is
# added only where they give none of it, so a FORTIFY level or a protector they chose stays.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

string(TOUPPER "${CMAKE_BUILD_TYPE}" novalik_config)
set(novalik_given_cxx " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${novalik_config}} ")
set(novalik_given_ld " ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${novalik_config}} ")
set(novalik_added "")

function(novalik_harden_compile given_pattern)
  if(NOT novalik_given_cxx MATCHES "${given_pattern}")
    add_compile_options(${ARGN})
    set(novalik_added "${novalik_added} ${ARGN}" PARENT_SCOPE)
  endif()
endfunction()

novalik_harden_compile("[ ]-f(no-)?stack-protector" -fstack-protector-strong)
novalik_harden_compile("[ ]-f(no-)?stack-clash-protection" -fstack-clash-protection)
# -U first: some compilers define a level of their own, which a second -D would only redefine.
if(NOT novalik_given_cxx MATCHES "_FORTIFY_SOURCE")
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  string(APPEND novalik_added " -D_FORTIFY_SOURCE=2")
endif()
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
  novalik_harden_compile("[ ]-f(no-)?cf-protection" -fcf-protection)
endif()
if(NOT novalik_given_ld MATCHES "[ ,]-?z[ ,]?(no)?relro")
  add_link_options(-Wl,-z,relro)
  string(APPEND novalik_added " -Wl,-z,relro")
endif()
if(NOT novalik_given_ld MATCHES "[ ,]-?z[ ,]?(now|lazy)")
  add_link_options(-Wl,-z,now)
  string(APPEND novalik_added " -Wl,-z,now")
endif()
string(STRIP "${novalik_added}" novalik_added)
message(STATUS "Hardening added to the given flags: ${novalik_added}")
