# The web build's two programs of main(): scrapcast.js runs under node on the real file system
# (headless runs and the tests), and page/ holds the game's page with its data, manifest and
# service worker.
set(web_common_links -sALLOW_MEMORY_GROWTH=1)
target_link_options(scrapcast PRIVATE ${web_common_links} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  --pre-js ${PROJECT_SOURCE_DIR}/web/node_environment.js)

set(page_dir ${PROJECT_BINARY_DIR}/page)
set(web_source ${PROJECT_SOURCE_DIR}/web)
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
add_executable(scrapcast_page main.cpp)
target_link_libraries(scrapcast_page PRIVATE scrapcast_app)
set_target_properties(scrapcast_page PROPERTIES OUTPUT_NAME scrapcast SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${page_dir})
# The data folder and the font keep the paths the program looks for them at.
target_link_options(scrapcast_page PRIVATE ${web_common_links} -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2 -lopenal -sMINIFY_HTML=0 -sEXPORTED_FUNCTIONS=_main,_scrapcast_screen
  --shell-file ${web_source}/shell.html
  --post-js ${web_source}/page_bridge.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@${PROJECT_SOURCE_DIR}/data" "SHELL:--preload-file ${font}@${font}")
file(GLOB data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
set_property(TARGET scrapcast_page APPEND PROPERTY LINK_DEPENDS ${web_source}/shell.html ${web_source}/page_bridge.js
                                                             ${web_source}/page_library.js ${data_files})
set_property(TARGET scrapcast APPEND PROPERTY LINK_DEPENDS ${web_source}/page_library.js ${web_source}/node_environment.js)
file(GLOB page_files CONFIGURE_DEPENDS ${web_source}/*.webmanifest ${web_source}/*.svg ${web_source}/service_worker.js)
foreach(file IN LISTS page_files)
  get_filename_component(name ${file} NAME)
  add_custom_command(TARGET scrapcast_page POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${page_dir}/${name})
endforeach()
