# The web build's libraries. emscripten brings OpenGL ES 3 (WebGL 2), OpenAL and the browser's
# events; the header-only libraries are Debian's own headers; Bullet and GoogleTest are compiled
# from Debian's sources (scripts/web-setup.sh fetches Bullet's into .cache/).
set(BROCHETTE_BULLET_SOURCE "${CMAKE_SOURCE_DIR}/.cache/bullet/src" CACHE PATH "Bullet's src folder (Debian's source package)")
set(BROCHETTE_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's sources (Debian's googletest package)")

if(NOT EXISTS "${BROCHETTE_BULLET_SOURCE}/btBulletDynamicsAll.cpp")
  message(FATAL_ERROR "Bullet's sources are not in ${BROCHETTE_BULLET_SOURCE}: run scripts/web-setup.sh")
endif()

# Only the header folders the game includes, never all of /usr/include: its C library headers
# are the host's, not the browser's.
set(system_headers "${CMAKE_BINARY_DIR}/system-include")
file(MAKE_DIRECTORY "${system_headers}")
foreach(folder nlohmann fmt glm stb)
  if(NOT EXISTS "${system_headers}/${folder}")
    file(CREATE_LINK "/usr/include/${folder}" "${system_headers}/${folder}" SYMBOLIC)
  endif()
endforeach()

# Bullet's three unity sources, as Debian builds it (single precision).
add_library(brochette_bullet STATIC
  ${BROCHETTE_BULLET_SOURCE}/btLinearMathAll.cpp
  ${BROCHETTE_BULLET_SOURCE}/btBulletCollisionAll.cpp
  ${BROCHETTE_BULLET_SOURCE}/btBulletDynamicsAll.cpp)
target_include_directories(brochette_bullet SYSTEM PUBLIC ${BROCHETTE_BULLET_SOURCE})
target_compile_options(brochette_bullet PRIVATE -w)

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${BROCHETTE_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock gmock_main)
  target_compile_options(${lib} PRIVATE -w)
endforeach()

add_library(brochette_deps INTERFACE)
add_library(brochette::deps ALIAS brochette_deps)
target_include_directories(brochette_deps SYSTEM INTERFACE ${system_headers} ${system_headers}/stb)
target_compile_definitions(brochette_deps INTERFACE FMT_HEADER_ONLY GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(brochette_deps INTERFACE brochette_bullet openal)
target_link_options(brochette_deps INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1)

# Every program but the page (a target with the property BROCHETTE_PAGE) runs under node, the
# tests and the headless game, and sees the machine's files as they are. They link at -O1: the
# whole-program passes of -O3 take ten times as long and make them no faster; the page, which
# is downloaded, keeps them.
add_link_options("$<$<NOT:$<BOOL:$<TARGET_PROPERTY:BROCHETTE_PAGE>>>:-sENVIRONMENT=node;-sNODERAWFS=1;-sEXIT_RUNTIME=1;-O1>")
# emscripten's loader of this version fetches the .wasm under node when node has fetch, and fails.
find_program(BROCHETTE_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${BROCHETTE_NODE};--no-experimental-fetch" CACHE STRING "" FORCE)
# em++ links with node scripts that need Debian's node modules (acorn).
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
