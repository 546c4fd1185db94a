# The web edition, configured with emcmake: the game's layers over
# platform/web only. tools/web/build runs it; the native build's web_edition
# target does the same.
set(OWL_ASSET_DIR ${CMAKE_SOURCE_DIR}/assets)
set(OWL_WEB_ASSETS "" CACHE PATH "Packed assets made by the native build's packed_assets target")
set(OWL_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page, script, wasm and data go")
if(NOT IS_DIRECTORY "${OWL_WEB_ASSETS}")
  message(FATAL_ERROR "OWL_WEB_ASSETS must name the packed assets (the native build's packed_assets target makes them)")
endif()

# nlohmann json is header-only: its headers come from the host, and nothing else of it.
set(OWL_HOST_JSON_HEADERS /usr/include/nlohmann CACHE PATH "The host's nlohmann json headers")
set(json_dir ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${json_dir})
file(CREATE_LINK ${OWL_HOST_JSON_HEADERS} ${json_dir}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${json_dir})

# The loader and the settings catch what the json and svg parsers throw.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

foreach(layer runtime shell engine menus scenes levels app platform/web)
  add_subdirectory(${layer})
endforeach()
