# The CMake package of lyrobe, as the dist zip carries it in lib/cmake/lyrobe/. Two targets:
#   lyrobe::lyrobe  the 67 exports of lyrobeDLL.dll (lyrobe.h)
#   lyrobe::host    the host library lyrobeHost.dll (lyrobe_host.h, lyrobe.hpp): every call
#                   bounded by a time-out; it loads lyrobeDLL.dll from its own folder at run
#                   time, so it links lyrobe::lyrobe along (its DLL, nothing of its imports)
# A consumer writes
#   find_package(lyrobe CONFIG REQUIRED)        # with the unpacked zip in CMAKE_PREFIX_PATH
#   target_link_libraries(app PRIVATE lyrobe::host)    # or lyrobe::lyrobe
# and gets the include folder and the import library for its toolchain: the GNU one
# (liblyrobeDLL.a, liblyrobeHost.a) with MinGW, the MSVC one (lyrobeDLL.lib, lyrobeHost.lib)
# with every other Windows toolchain (Visual Studio, clang-cl, clang for *-windows-msvc). Each
# DLL is its target's location; a program needs them in its own folder at run time (both for
# lyrobe::host), for example:
#   add_custom_command(TARGET app POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different
#     $<TARGET_FILE:lyrobe::host> $<TARGET_FILE:lyrobe::lyrobe> $<TARGET_FILE_DIR:app>)
# (or $<TARGET_RUNTIME_DLLS:app>, which lists both, from CMake 3.21).
# The zip holds one package per image, x86/ (32-bit) and x64/ (64-bit): each one's
# lyrobeConfigVersion.cmake refuses a build of the other bitness.
get_filename_component(_lyrobe_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(NOT TARGET lyrobe::lyrobe)
  add_library(lyrobe::lyrobe SHARED IMPORTED)
  if(MINGW)
    set(_lyrobe_implib "${_lyrobe_prefix}/lib/liblyrobeDLL.a")
  else()
    set(_lyrobe_implib "${_lyrobe_prefix}/lib/lyrobeDLL.lib")
  endif()
  set_target_properties(lyrobe::lyrobe PROPERTIES
    IMPORTED_LOCATION "${_lyrobe_prefix}/bin/lyrobeDLL.dll"
    IMPORTED_IMPLIB "${_lyrobe_implib}"
    INTERFACE_INCLUDE_DIRECTORIES "${_lyrobe_prefix}/include")
  unset(_lyrobe_implib)
endif()

if(NOT TARGET lyrobe::host)
  add_library(lyrobe::host SHARED IMPORTED)
  if(MINGW)
    set(_lyrobe_implib "${_lyrobe_prefix}/lib/liblyrobeHost.a")
  else()
    set(_lyrobe_implib "${_lyrobe_prefix}/lib/lyrobeHost.lib")
  endif()
  set_target_properties(lyrobe::host PROPERTIES
    IMPORTED_LOCATION "${_lyrobe_prefix}/bin/lyrobeHost.dll"
    IMPORTED_IMPLIB "${_lyrobe_implib}"
    INTERFACE_INCLUDE_DIRECTORIES "${_lyrobe_prefix}/include"
    INTERFACE_LINK_LIBRARIES lyrobe::lyrobe)
  unset(_lyrobe_implib)
endif()

foreach(_lyrobe_file "${_lyrobe_prefix}/bin/lyrobeDLL.dll" "${_lyrobe_prefix}/include/lyrobe.h"
        "${_lyrobe_prefix}/bin/lyrobeHost.dll" "${_lyrobe_prefix}/include/lyrobe_host.h")
  if(NOT EXISTS "${_lyrobe_file}")
    set(lyrobe_FOUND FALSE)
    set(lyrobe_NOT_FOUND_MESSAGE "${_lyrobe_file} is missing from the lyrobe package")
  endif()
endforeach()
unset(_lyrobe_file)
unset(_lyrobe_prefix)
