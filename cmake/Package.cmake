# The desktop install rules and the Debian package made from them (scripts/package runs
# cpack on the optimised build). The program goes to <prefix>/games and everything it reads to
# <prefix>/share/trio, where the installed program finds it from its own path
# (src/app/InstallLayout.h); saves stay in the player's data folder.
include(GNUInstallDirs)
# Installing (and so packaging) takes what is built and builds nothing: the package check runs
# cpack beside the other tests, where a build starting in the same folder would be a hazard.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TRIO_APP_ID "org.trio.Trio")  # the desktop entry's, the icon's and the metadata's name
set(TRIO_INSTALL_PROGRAM_DIR "games" CACHE STRING "Where the program is installed, under the prefix")
set(TRIO_INSTALL_SHARE_DIR "${CMAKE_INSTALL_DATADIR}/trio")
file(RELATIVE_PATH TRIO_SHARE_FROM_PROGRAM "/${TRIO_INSTALL_PROGRAM_DIR}" "/${TRIO_INSTALL_SHARE_DIR}")
# The sizes the generator draws the icon at (tools/artgen/AppArt.cpp), hicolor's folders.
set(TRIO_ICON_SIZES 16 24 32 48 64 128 192 256 512)

function(trio_install_rules program)
  install(TARGETS ${program} RUNTIME DESTINATION ${TRIO_INSTALL_PROGRAM_DIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${TRIO_INSTALL_SHARE_DIR}/data)
  # The icons are installed where the desktop looks for them, not among the game's art.
  install(DIRECTORY ${TRIO_ASSETS_DIR}/ DESTINATION ${TRIO_INSTALL_SHARE_DIR}/assets
          PATTERN ".trio_assets.stamp" EXCLUDE
          PATTERN "App" EXCLUDE)
  foreach(size ${TRIO_ICON_SIZES})
    install(FILES ${TRIO_ASSETS_DIR}/App/Icon${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TRIO_APP_ID}.png)
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TRIO_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TRIO_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  trio_man_page(${program})
endfunction()

# The man page is the program's own --help, laid out by help2man; without help2man the
# package goes without one (scripts/setup installs it).
function(trio_man_page program)
  find_program(TRIO_HELP2MAN help2man)
  if(NOT TRIO_HELP2MAN)
    message(STATUS "help2man not found: the package will have no man page")
    return()
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/trio.6)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${TRIO_HELP2MAN} --no-info --no-discard-stderr --section=6
            "--name=three small touch games behind one menu" --output=${page}
            $<TARGET_FILE:${program}>
    COMMAND gzip -9 -n -f ${page}
    DEPENDS ${program}
    COMMENT "Writing the man page from trio --help"
    VERBATIM)
  add_custom_target(${program}_man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endfunction()

# The Debian package: its name, version and dependencies. The libraries the program links are
# found by dpkg-shlibdeps; the UI font it asks fontconfig for is named here.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "trio")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Trio maintainers <maintainers@trio.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three small touch games behind one menu")
set(CPACK_PACKAGE_DESCRIPTION "A side-view mining game, a top-down campus loot-and-extract raid and a side-view weapon-crafting game, played by touch, mouse or keyboard. Every picture and sound is generated when the game is built.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")  # trio_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_COMPRESSION_TYPE "xz")
include(CPack)
