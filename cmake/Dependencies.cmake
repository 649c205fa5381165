# Every library comes from Debian 12's packages; see the README for the
# one apt-get line that installs them.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(fmt 9 REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CLI11 2.1 REQUIRED CONFIG)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Debian's Bullet config file has relative paths: use the module mode.
find_package(Bullet REQUIRED MODULE)
add_library(patrol::bullet INTERFACE IMPORTED)
target_include_directories(patrol::bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(patrol::bullet INTERFACE ${BULLET_LIBRARIES})

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(patrol::recast INTERFACE IMPORTED)
target_include_directories(patrol::recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(patrol::recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)

# glTF models: the header only; platform/model compiles its implementation.
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h REQUIRED)

# The window front end needs SDL2, epoxy and Dear ImGui; without them the
# game builds headless only and `patrol play` says so.
find_package(SDL2 CONFIG QUIET)
pkg_check_modules(EPOXY QUIET IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI QUIET IMPORTED_TARGET imgui)
if(SDL2_FOUND AND EPOXY_FOUND AND IMGUI_FOUND)
  set(PATROL_WINDOW ON)
else()
  set(PATROL_WINDOW OFF)
  message(STATUS "SDL2, epoxy or Dear ImGui not found: building without the window front end")
endif()
