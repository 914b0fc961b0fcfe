# Debian's librecast-dev ships headers and shared libraries but no CMake package.
find_path(Recast_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(Recast_LIBRARY Recast)
find_library(Detour_LIBRARY Detour)
find_library(DetourCrowd_LIBRARY DetourCrowd)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Recast REQUIRED_VARS Recast_INCLUDE_DIR Recast_LIBRARY Detour_LIBRARY DetourCrowd_LIBRARY)
if(Recast_FOUND AND NOT TARGET Recast::Recast)
  foreach(lib Recast Detour DetourCrowd)
    add_library(Recast::${lib} UNKNOWN IMPORTED)
    set_target_properties(Recast::${lib} PROPERTIES IMPORTED_LOCATION "${${lib}_LIBRARY}"
                                                    INTERFACE_INCLUDE_DIRECTORIES "${Recast_INCLUDE_DIR}")
  endforeach()
endif()
