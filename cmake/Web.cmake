# The web build's libraries under emcmake: Debian's header-only packages, Bullet compiled from
# Debian's sources (fetched by scripts/web), and emscripten's own OpenAL, WebGL 2 and html5 API.
# They get the target names of the native build, so the layers' CMake files stay the same.
set(SCRAPCAST_WEB_BULLET_DIR "" CACHE PATH "Bullet's unpacked Debian source package (scripts/web fetches it)")
if(NOT EXISTS "${SCRAPCAST_WEB_BULLET_DIR}/src/btBulletDynamicsAll.cpp")
  message(FATAL_ERROR "the web build needs Bullet's sources: run bash scripts/web, which fetches them")
endif()

# Exceptions are off by default under emscripten; toml++, CLI11 and the sequence guard use them.
# Symmetric transfer between coroutines needs tail calls.
# EM_ASM refers to its arguments as $0, $1, ...
# Every program links the renderer, whose WebGL 2 calls (glReadBuffer...) exist only with WebGL 2 on.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions -mtail-call -sFETCH=1 -sMAX_WEBGL_VERSION=2
                 --js-library ${PROJECT_SOURCE_DIR}/web/page_library.js)

# Only the wanted folders of /usr/include: the whole of it would shadow emscripten's C library.
set(web_headers ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder glm fmt nlohmann toml++ CLI stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run bash scripts/web, which installs it")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
endforeach()

function(scrapcast_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARGN)
    set_target_properties(${name} PROPERTIES ${ARGN})
  endif()
endfunction()

scrapcast_web_interface(glm::glm INTERFACE_INCLUDE_DIRECTORIES ${web_headers})
scrapcast_web_interface(fmt::fmt INTERFACE_INCLUDE_DIRECTORIES ${web_headers} INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
scrapcast_web_interface(nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES ${web_headers})
scrapcast_web_interface(tomlplusplus::tomlplusplus INTERFACE_INCLUDE_DIRECTORIES ${web_headers})
scrapcast_web_interface(CLI11::CLI11 INTERFACE_INCLUDE_DIRECTORIES ${web_headers})
scrapcast_web_interface(Threads::Threads)
# <coroutine>, and the GL and OpenAL names the engine includes, mapped to what the browser has.
scrapcast_web_interface(PkgConfig::EPOXY INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/cmake/web/include)
scrapcast_web_interface(OpenAL::OpenAL INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/cmake/web/include
                        INTERFACE_LINK_LIBRARIES openal)
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)

# stb's implementations are compiled in; natively Debian's libstb.so holds them.
add_library(web_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web/stb_implementations.cpp)
target_include_directories(web_stb SYSTEM PUBLIC ${web_headers}/stb)
target_compile_options(web_stb PRIVATE -w)
scrapcast_web_interface(PkgConfig::STB INTERFACE_LINK_LIBRARIES web_stb)

# Bullet's three unity files, single precision like Debian's libbullet.
add_library(web_bullet STATIC ${SCRAPCAST_WEB_BULLET_DIR}/src/btLinearMathAll.cpp
                              ${SCRAPCAST_WEB_BULLET_DIR}/src/btBulletCollisionAll.cpp
                              ${SCRAPCAST_WEB_BULLET_DIR}/src/btBulletDynamicsAll.cpp)
target_include_directories(web_bullet SYSTEM PUBLIC ${SCRAPCAST_WEB_BULLET_DIR}/src)
target_compile_options(web_bullet PRIVATE -w)
scrapcast_web_interface(PkgConfig::BULLET INTERFACE_LINK_LIBRARIES web_bullet)

if(SCRAPCAST_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(target gtest gtest_main gmock gmock_main)
    target_compile_options(${target} PRIVATE -w)
  endforeach()
  # googletest names its targets GTest::gtest_main and GTest::gmock itself.
endif()
