# The CMake package of lyrobe, as the dist zip carries it in lib/cmake/lyrobe/. A consumer
# writes
#   find_package(lyrobe CONFIG REQUIRED)        # with the unpacked zip in CMAKE_PREFIX_PATH
#   target_link_libraries(app PRIVATE lyrobe::lyrobe)
# and gets the include folder (lyrobe.h) and the import library for its toolchain: the GNU
# one (liblyrobeDLL.a) with MinGW, the MSVC one (lyrobeDLL.lib) with every other Windows
# toolchain (Visual Studio, clang-cl, clang for *-windows-msvc). The DLL is the target's
# location; a program needs it in its own folder at run time, for example:
#   add_custom_command(TARGET app POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different
#     $<TARGET_FILE:lyrobe::lyrobe> $<TARGET_FILE_DIR:app>)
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

foreach(_lyrobe_file "${_lyrobe_prefix}/bin/lyrobeDLL.dll" "${_lyrobe_prefix}/include/lyrobe.h")
  if(NOT EXISTS "${_lyrobe_file}")
    set(lyrobe_FOUND FALSE)
    set(lyrobe_NOT_FOUND_MESSAGE "${_lyrobe_file} is missing from the lyrobe package")
  endif()
endforeach()
unset(_lyrobe_file)
unset(_lyrobe_prefix)
