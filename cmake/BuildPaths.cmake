# Where the build puts its settings and its package. Targets that need the
# paths (the runner, the tests) link gh_build_paths.
set(GH_SETTINGS_PATH ${CMAKE_BINARY_DIR}/settings.json CACHE INTERNAL "The build's settings file")
set(GH_PACKAGE_PATH ${CMAKE_BINARY_DIR}/package/glimmerhunt2.zip CACHE INTERNAL "The application package")
set(GH_RES_PATH ${CMAKE_BINARY_DIR}/package/game.res CACHE INTERNAL "The resources archive")
set(GH_ASSETS_GEN_DIR ${CMAKE_BINARY_DIR}/assets-gen CACHE INTERNAL "The generated assets, before packing")
if(GH_BUILD_ASSETS)
  set(GH_ASSETS_ENABLED 1)
else()
  set(GH_ASSETS_ENABLED 0)
endif()
add_library(gh_build_paths INTERFACE)
target_compile_definitions(gh_build_paths INTERFACE
  GH_BUILD_PACKAGE_PATH="${GH_PACKAGE_PATH}"
  GH_BUILD_RES_PATH="${GH_RES_PATH}"
  GH_BUILD_SETTINGS_PATH="${GH_SETTINGS_PATH}"
  GH_BUILD_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  GH_BUILD_GENERATED_DIR="${GH_ASSETS_GEN_DIR}"
  GH_BUILD_BINARY_DIR="${CMAKE_BINARY_DIR}"
  GH_BUILD_ASSETS_ENABLED=${GH_ASSETS_ENABLED})
