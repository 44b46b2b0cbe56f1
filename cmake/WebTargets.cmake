# The browser build's two programs, from the same main():
#   index.html/.js/.wasm/.data  the page a player opens (WebGL2, the browser's storage for the save)
#   emberfront.js               the same game for node, with the machine's files: the driver's scripts
# The system's Python, which Debian's font tools belong to (another python3 may come first on PATH).
find_program(EMBER_PYTHON python3 PATHS /usr/bin REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# The page carries only the characters the font atlas bakes: printable ASCII and Latin-1.
set(page_font ${PROJECT_BINARY_DIR}/page-font/DejaVuSans.ttf)
add_custom_command(OUTPUT ${page_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/page-font
  COMMAND ${EMBER_PYTHON} -m fontTools.subset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
          --unicodes=U+0020-007E,U+00A0-00FF --output-file=${page_font}
  DEPENDS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  COMMENT "Subsetting the page's font")
add_custom_target(ember_page_font DEPENDS ${page_font})

add_executable(emberfront_page src/app/main/main.cpp)
target_compile_options(emberfront_page PRIVATE ${EMBER_WARNINGS})
target_link_libraries(emberfront_page PRIVATE ember_app)
add_dependencies(emberfront_page ember_page_font)
set_target_properties(emberfront_page PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/shell.html;${PROJECT_SOURCE_DIR}/web/page.js;${page_font};${PROJECT_SOURCE_DIR}/assets/ads.json")
set(page_exports _main _ember_page_scene _ember_page_active _ember_page_control _ember_page_text _ember_page_ad
  _ember_page_pref _ember_page_focused _ember_page_player)
list(JOIN page_exports "," page_exports)
target_link_options(emberfront_page PRIVATE
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sMINIFY_HTML=0 -sENVIRONMENT=web
  # The renderer keeps to OpenGL ES 3.0 itself: turning on every WebGL extension at start is time lost.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sEXPORTED_FUNCTIONS=${page_exports} -sEXPORTED_RUNTIME_METHODS=ccall,cwrap
  -lidbfs.js
  # Ninja and the shell would eat the dollar signs of these names, so they come from a file.
  "@${PROJECT_SOURCE_DIR}/web/library-functions.rsp"
  "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/page.js"
  # The font where the desktop game finds it, and the ad configuration in the assets beside the game.
  "SHELL:--preload-file ${page_font}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/ads.json@/game/assets/ads.json")

# The node build reads and writes the machine's files, so scripts and data folders work as on a desktop.
set_target_properties(emberfront PROPERTIES SUFFIX .js)
# It compiles its code at once: this node has a fetch() that cannot read files, which the compiler would try.
# It links the window code it never opens, so it needs the same WebGL 2 functions as the page.
target_link_options(emberfront PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
