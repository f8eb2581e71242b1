# Libraries come from Debian's packages (scripts/setup.sh installs them).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
# libsndfile only for brochette-sounds, which writes the clips; the engine decodes them itself.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)

add_library(brochette_deps INTERFACE)
add_library(brochette::deps ALIAS brochette_deps)
target_link_libraries(brochette_deps INTERFACE
  nlohmann_json::nlohmann_json fmt::fmt glm::glm SDL2::SDL2
  PkgConfig::BULLET PkgConfig::OPENAL PkgConfig::EGL PkgConfig::GLES
  Threads::Threads)
# stb is header-only; Debian installs it under /usr/include/stb.
target_include_directories(brochette_deps SYSTEM INTERFACE /usr/include/stb)
target_compile_definitions(brochette_deps INTERFACE GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)
