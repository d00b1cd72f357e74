# The project's one version, from the top project() call, in every file it builds:
#   - lyrobe_version.h (LYROBE_VERSION_TEXT and friends) for programs that print it;
#   - lyrobe_version_resource(TARGET DESCRIPTION FILE_NAME): a VERSIONINFO resource in a DLL or
#     program (file and product version, description, product name, copyright line);
#   - the dist zip's name and the CMake package's version file (scripts/dist.sh reads
#     lyrobe_version.txt).
set(LYROBE_PRODUCT_NAME "Lyrobe")
set(LYROBE_COMPANY_NAME "Velmora Software")
set(LYROBE_COPYRIGHT "Copyright (C) 2026 Velmora Software")
set(LYROBE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
if(NOT PROJECT_VERSION_TWEAK)
  set(PROJECT_VERSION_TWEAK 0)
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/lyrobe_version.h.in ${LYROBE_GENERATED_DIR}/lyrobe_version.h @ONLY)
file(CONFIGURE OUTPUT ${LYROBE_GENERATED_DIR}/lyrobe_version.txt CONTENT "@PROJECT_VERSION@\n" @ONLY)
include_directories(${LYROBE_GENERATED_DIR})

set(LYROBE_VERSION_RC_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/version.rc.in)

function(lyrobe_version_resource target description file_name)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set(LYROBE_FILE_TYPE VFT_DLL)
  else()
    set(LYROBE_FILE_TYPE VFT_APP)
  endif()
  set(LYROBE_FILE_DESCRIPTION "${description}")
  set(LYROBE_ORIGINAL_FILENAME "${file_name}")
  set(rc ${LYROBE_GENERATED_DIR}/${target}_version.rc)
  configure_file(${LYROBE_VERSION_RC_TEMPLATE} ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# The CMake package's version file, for the zip (scripts/dist.sh): the same major version is
# compatible, and the size of a pointer must be the DLL's (4 bytes).
if(WIN32)
  include(CMakePackageConfigHelpers)
  write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/lyrobeConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
endif()
