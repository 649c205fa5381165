# The browser build's libraries. scripts/web.sh builds Bullet, Recast/Detour,
# SDL2 and Dear ImGui from Debian's source packages with emscripten into
# PATROL_WEB_PREFIX; the header-only ones (fmt, nlohmann-json, CLI11, stb,
# tinygltf)
# are Debian's own headers, reached through a folder of links so that no
# other native header comes into the build. The targets carry the names the
# native build's do, so the rest of the build is the same for both.
set(PATROL_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web/prefix" CACHE PATH "Libraries built for the web")
set(headers "${PROJECT_BINARY_DIR}/debian-headers")
file(MAKE_DIRECTORY "${headers}")
foreach(dir fmt nlohmann CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install scripts/packages.txt first")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${headers}/${dir}" SYMBOLIC)
endforeach()
file(CREATE_LINK /usr/include/tiny_gltf.h "${headers}/tiny_gltf.h" SYMBOLIC)
set(TINYGLTF_INCLUDE_DIR "${headers}")

function(patrol_web_interface name)
  add_library(${name} INTERFACE IMPORTED)
endfunction()

patrol_web_interface(Threads::Threads)
patrol_web_interface(PkgConfig::HTTPLIB)
patrol_web_interface(fmt::fmt)
target_include_directories(fmt::fmt SYSTEM INTERFACE "${headers}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
patrol_web_interface(nlohmann_json::nlohmann_json)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${headers}")
patrol_web_interface(CLI11::CLI11)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${headers}")
set(STB_INCLUDE_DIR "${headers}/stb")

set(lib "${PATROL_WEB_PREFIX}/lib")
patrol_web_interface(patrol::bullet)
target_include_directories(patrol::bullet SYSTEM INTERFACE "${PATROL_WEB_PREFIX}/include/bullet")
target_link_libraries(patrol::bullet INTERFACE ${lib}/libBulletDynamics.a ${lib}/libBulletCollision.a
                      ${lib}/libLinearMath.a)
patrol_web_interface(patrol::recast)
target_include_directories(patrol::recast SYSTEM INTERFACE "${PATROL_WEB_PREFIX}/include/recastnavigation")
target_link_libraries(patrol::recast INTERFACE ${lib}/libDetourCrowd.a ${lib}/libDetour.a ${lib}/libRecast.a)

patrol_web_interface(SDL2::SDL2)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${PATROL_WEB_PREFIX}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE ${lib}/libSDL2.a)
patrol_web_interface(PkgConfig::IMGUI)
target_include_directories(PkgConfig::IMGUI SYSTEM INTERFACE "${PATROL_WEB_PREFIX}/include/imgui")
target_link_libraries(PkgConfig::IMGUI INTERFACE ${lib}/libimgui.a)
# The renderer's OpenGL comes from WebGL2 through OpenGL ES 3.0: a stand-in
# for epoxy's header includes it.
patrol_web_interface(PkgConfig::EPOXY)
target_include_directories(PkgConfig::EPOXY SYSTEM INTERFACE "${PROJECT_SOURCE_DIR}/src/platform/web/gl")
set(PATROL_WINDOW ON)

# The game uses exceptions (content errors, the driver's commands), which
# emscripten leaves out unless asked; libc++ 13's gaps are filled by the
# small headers of src/platform/web/compat, found before the library's own.
add_compile_options(-fexceptions)
# clang 14 finds the coroutine traits through the experimental header that
# the compat <coroutine> brings in, and says so on every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/src/platform/web/compat")
