# The browser build's libraries: SDL2, SDL2_mixer, Bullet and SQLite built for WebAssembly by
# scripts/web-deps.sh into EMBER_WEB_PREFIX, and the header-only libraries from the system's packages.
# It defines the same targets and variables the desktop build finds, so the rest of the build is shared.
set(EMBER_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps.sh installed the browser build's libraries")
if(NOT EXISTS "${EMBER_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "EMBER_WEB_PREFIX='${EMBER_WEB_PREFIX}' holds no browser libraries: build with 'make web'")
endif()

# Only these folders of the system's headers are seen: the rest of /usr/include is the desktop's C library.
set(header_links ${PROJECT_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${header_links})
foreach(folder nlohmann glm)
  if(NOT EXISTS ${header_links}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${header_links}/${folder} SYMBOLIC)
  endif()
endforeach()

add_library(Threads::Threads INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${header_links})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${header_links})

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${EMBER_WEB_PREFIX}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${EMBER_WEB_PREFIX}/include)

set(BULLET_INCLUDE_DIRS ${EMBER_WEB_PREFIX}/include/bullet)
set(BULLET_LIBRARIES)
foreach(library BulletSoftBody BulletDynamics BulletCollision LinearMath)
  list(APPEND BULLET_LIBRARIES ${EMBER_WEB_PREFIX}/lib/lib${library}.a)
endforeach()

# SDL2's headers come before the compiler's own SDL 1.2 headers, so <SDL.h> is SDL2's.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
# Plain include folders, not system ones: the compiler's own system folders come first.
set_target_properties(PkgConfig::SDL2 PROPERTIES SYSTEM OFF)
target_include_directories(PkgConfig::SDL2 INTERFACE ${EMBER_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${EMBER_WEB_PREFIX}/lib/libSDL2_mixer.a ${EMBER_WEB_PREFIX}/lib/libSDL2.a)
set(SDL2_FOUND ON)

# Debian's compiler runs JavaScript helpers that live among the system's node modules, wherever the
# build is started from.
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Exceptions are part of the game's error handling; the browser toolchain leaves them off unless asked.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH)
