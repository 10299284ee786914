# Installs the toolbox as a Linux program and packages it as a .deb
# (cd build && cpack -G DEB). The build folder already has the installed
# layout: bin/jyxz-toolbox finds its data in ../share/jyxz-toolbox.

set(TOOLBOX_APP_ID io.github.jyxz.toolbox)

install(TARGETS jyxz-toolbox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# It links only system libraries, found without a search path of its own.
set_target_properties(jyxz-toolbox PROPERTIES INSTALL_RPATH "")

# The shipped data is opened read-only and never written; the player's own
# data lives in their home, so nothing needs write access here.
install(FILES
    ${GAME_DB_FILE}
    ${TOOLBOX_BUILD_DATA_DIR}/更新日志.ini
  DESTINATION ${TOOLBOX_DATA_DIR}
  PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)

# The desktop entry carries the AppStream id, so software centres can match
# the two files.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/jyxz-toolbox.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  RENAME ${TOOLBOX_APP_ID}.desktop)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TOOLBOX_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 24 32 48 64 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/images/icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME jyxz-toolbox.png)
endforeach()

# --- .deb ---------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jyxz-toolbox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Qingshike")
set(CPACK_PACKAGE_CONTACT "Qingshike <qingshike@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion toolbox for the game 霁月寻踪")
set(CPACK_PACKAGE_DESCRIPTION "\
霁月寻踪工具箱 searches the exam question bank as you type (players may add
their own questions), shows the quest walkthroughs and reference tables, and
calculates experience, money cap, meridians, life skills, shop costs and gem
synthesis by the game's rules.

霁月寻踪玩家工具箱：科举题库查询、任务攻略、人物与技能计算。")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian ships programs without debug information.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://jyxz-toolbox.example.com/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see, because nothing links it: Qt loads the
# SQLite driver as a plugin, the Chinese texts need a CJK font, Qt's own
# dialog texts come from its translations, and Tesseract reads exam questions
# with its Simplified Chinese model. The xcb platform plugin ships in
# libqt6gui6 on Debian 12, which shlibdeps already names. OpenCC's library
# is linked (shlibdeps names libopencc1.1), but the toolbox opens its
# t2s.json itself, so the data package is named too.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6sql6-sqlite, fonts-wqy-microhei, qt6-translations-l10n, tesseract-ocr-chi-sim, libopencc-data")
# QtKeychain loads libsecret to reach the Secret Service; without it the mail
# password stays in toolbox.ini.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsecret-1-0")

include(CPack)
