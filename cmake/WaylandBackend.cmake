# Sets VORLANTA_WAYLAND_FOUND when the Wayland backend is to be built, as the
# VORLANTA_WAYLAND option (AUTO, ON, OFF) and what is installed decide.
set(VORLANTA_WAYLAND_FOUND OFF)
if(NOT VORLANTA_WAYLAND STREQUAL "OFF")
  find_package(PkgConfig)
  if(PkgConfig_FOUND)
    pkg_check_modules(WAYLAND_PROBE QUIET wayland-client wayland-cursor xkbcommon wayland-protocols fontconfig freetype2)
  endif()
  find_program(WAYLAND_SCANNER wayland-scanner)
  if(WAYLAND_PROBE_FOUND AND WAYLAND_SCANNER)
    set(VORLANTA_WAYLAND_FOUND ON)
  elseif(VORLANTA_WAYLAND STREQUAL "ON")
    message(FATAL_ERROR "VORLANTA_WAYLAND is ON but libwayland-dev, wayland-protocols, libxkbcommon-dev, libfontconfig-dev or libfreetype-dev is missing")
  else()
    message(STATUS "Wayland backend left out: libwayland-dev, wayland-protocols, libxkbcommon-dev, libfontconfig-dev or libfreetype-dev is missing")
  endif()
endif()

# A protocol's client header and code, generated at build time from `xml` into
# `protocol_dir`; the two files are appended to the list named `sources`.
function(add_wayland_protocol sources protocol_dir xml)
  get_filename_component(name ${xml} NAME_WE)
  add_custom_command(
    OUTPUT ${protocol_dir}/${name}-client-protocol.h ${protocol_dir}/${name}-protocol.c
    COMMAND ${CMAKE_COMMAND} -E make_directory ${protocol_dir}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${protocol_dir}/${name}-client-protocol.h
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${protocol_dir}/${name}-protocol.c
    DEPENDS ${xml}
    VERBATIM)
  set(${sources} ${${sources}} ${protocol_dir}/${name}-client-protocol.h ${protocol_dir}/${name}-protocol.c
      PARENT_SCOPE)
endfunction()
