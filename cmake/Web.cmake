# The browser build (emscripten): settings our code needs there, and the page the game ships
# in. Included by the top level when the compiler is emscripten; scripts/web drives it.
#
# The art comes from a host build's generator (TRIO_HOST_ASSETS_DIR), then is packed for
# small downloads (music and sounds as Ogg Vorbis, pictures quantised), the font is cut down
# to the characters the game uses, and all of it goes into trio.data beside trio.wasm.

set(TRIO_HOST_ASSETS_DIR "" CACHE PATH "The host build's generated assets (build/release/assets)")
if(NOT IS_DIRECTORY "${TRIO_HOST_ASSETS_DIR}")
  message(FATAL_ERROR "TRIO_HOST_ASSETS_DIR must name the host build's assets folder")
endif()
set(TRIO_FONT_SOURCE "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "The UI font the subset is cut from")

# The desktop debug build is the warnings gate (-Werror with g++); clang 14 here warns about
# things g++ does not (struct/class tags, ...), which must not stop the browser build.
target_compile_options(trio_warnings INTERFACE -Wno-error)

# The libraries are static there; their packages name the targets "...-static".
foreach(lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
  if(NOT TARGET ${lib} AND TARGET ${lib}-static)
    add_library(${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib} INTERFACE ${lib}-static)
  endif()
endforeach()

# libc++ 13 has no <coroutine> and no floating-point to_chars: platform/engine bridges both
# (clang 14 finds the coroutine names in std::experimental and warns that it does).
# Our code catches exceptions; routines hand over to each other by tail calls. Emscripten
# predefines `unix`, which no code here wants.
# Only those required tail calls, though: clang 14's WebAssembly back end also makes optional
# ones of calls that pass a struct by value (a string_view, a Vector3) and frees the copy of
# that struct, on the caller's stack, before the callee reads it; a call through a second base
# class (its this-adjusting thunk) or `return F(byValueParameter);` then hands the callee
# garbage. -fno-optimize-sibling-calls keeps the routines' required tail calls and drops the
# optional ones (tests/platform/engine/TailCallsTest.cpp shows both shapes).
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls -Uunix
                    -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1)

# Tests run under node with the host's files (their fixtures read data/ and the assets).
set(TRIO_WEB_TEST_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=4MB -O1)

# Where the page finds what trio.data carries.
set(TRIO_WEB_ROOT "/trio")

function(trio_web_page target)
  set(site ${CMAKE_BINARY_DIR}/site)
  set(pack ${CMAKE_BINARY_DIR}/pack)
  set(tools ${CMAKE_SOURCE_DIR}/tools/web)
  set(page ${CMAKE_SOURCE_DIR}/src/app/web)
  # JavaScript helpers SDL's audio and our page code call; in a file, since their names start
  # with '$', which no shell or build tool passes through unharmed.
  set(library_funcs ${CMAKE_BINARY_DIR}/library_funcs.json)
  file(WRITE ${library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\", \"$stringToNewUTF8\"]\n")

  # Art packed for download; the stamp follows the host generator's own stamp.
  add_custom_command(
    OUTPUT ${pack}/assets.stamp
    COMMAND ${tools}/pack_assets.sh ${TRIO_HOST_ASSETS_DIR} ${pack}/assets
    COMMAND ${CMAKE_COMMAND} -E touch ${pack}/assets.stamp
    DEPENDS ${TRIO_HOST_ASSETS_DIR}/.trio_assets.stamp ${tools}/pack_assets.sh
    COMMENT "Packing the art and sounds for the browser"
    VERBATIM)

  # The font carries only the characters of our sources, data and art texts.
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/data/*)
  add_custom_command(
    OUTPUT ${pack}/font/trio-ui.ttf
    COMMAND /usr/bin/python3 ${tools}/font_subset.py --font ${TRIO_FONT_SOURCE}
            --out ${pack}/font/trio-ui.ttf ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/data
    DEPENDS ${tools}/font_subset.py ${text_sources}
    COMMENT "Cutting the UI font down to the characters the game uses"
    VERBATIM)
  add_custom_target(${target}_pack DEPENDS ${pack}/assets.stamp ${pack}/font/trio-ui.ttf)
  add_dependencies(${target} ${target}_pack)

  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}
    "-sEXPORTED_FUNCTIONS=_main,_free,_trio_page_hidden,_trio_frame_count,_trio_frame_busy_ms,_trio_probe_centre,_trio_probe_position,_trio_probe_pref,_trio_probe_scene,_trio_probe_text,_trio_probe_count"
    "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString,ccall"
    "SHELL:--pre-js ${page}/trio-page.js"
    "SHELL:--preload-file ${pack}/assets@${TRIO_WEB_ROOT}/assets"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@${TRIO_WEB_ROOT}/data"
    "SHELL:--preload-file ${pack}/font@${TRIO_WEB_ROOT}/font")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${page}/trio-page.js ${pack}/assets.stamp ${pack}/font/trio-ui.ttf)
  # The page, its service worker, manifest and icons, named by the hash of the build's files.
  set(page_files ${page}/index.html ${page}/trio-loader.js ${page}/sw.js ${page}/manifest.webmanifest)
  add_custom_command(
    OUTPUT ${site}/index.html ${site}/sw.js
    COMMAND /usr/bin/python3 ${tools}/make_site.py --site ${site} --page ${page}
            --icons ${TRIO_HOST_ASSETS_DIR}/App
    DEPENDS ${target} ${tools}/make_site.py ${page_files} ${TRIO_HOST_ASSETS_DIR}/.trio_assets.stamp
    COMMENT "Writing the page, its service worker and manifest for this build"
    VERBATIM)
  add_custom_target(${target}_site ALL DEPENDS ${site}/index.html ${site}/sw.js)
endfunction()
