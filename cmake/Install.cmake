# Installing and packaging: the binary in bin/, the engine and game libraries in a
# private lib/loologic/, the data in share/loologic/, a menu entry and an icon.
include(GNUInstallDirs)

set(LOO_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/loologic)
set(LOO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/loologic)

# The installed game finds its data relative to its own executable, so the package
# can be unpacked anywhere.
file(RELATIVE_PATH _data_rel /${CMAKE_INSTALL_BINDIR} /${LOO_INSTALL_DATADIR})
if(TARGET loo_engine_core)
  target_compile_definitions(loo_engine_core PRIVATE LOO_INSTALL_DATA_REL="${_data_rel}")
endif()

set(_loo_libs)
foreach(t loo_engine_core loo_engine_template loo_engine_tween loo_engine_save loo_engine_web
          loo_engine_audio loo_engine_physics loo_engine_render loo_engine_anim loo_engine_gui
          loo_engine_input loo_engine_native loo_engine_device loo_engine_app loo_game)
  if(TARGET ${t})
    list(APPEND _loo_libs ${t})
  endif()
endforeach()
file(RELATIVE_PATH _lib_rel /${CMAKE_INSTALL_BINDIR} /${LOO_INSTALL_LIBDIR})
set_target_properties(${_loo_libs} PROPERTIES INSTALL_RPATH "$ORIGIN")
if(TARGET loologic)
  set_target_properties(loologic PROPERTIES INSTALL_RPATH "$ORIGIN/${_lib_rel}")
  install(TARGETS loologic RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS ${_loo_libs} LIBRARY DESTINATION ${LOO_INSTALL_LIBDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${LOO_INSTALL_DATADIR}/assets)
# Sounds made at build time.
install(DIRECTORY ${CMAKE_BINARY_DIR}/generated/ DESTINATION ${LOO_INSTALL_DATADIR}/generated OPTIONAL)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/loologic.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/loologic.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# cpack -G DEB: the dependencies are read off the binaries (dpkg-shlibdeps), plus
# the font the game draws its Chinese text with.
set(CPACK_PACKAGE_NAME loologic)
set(CPACK_PACKAGE_VENDOR "Loo Logic team")
set(CPACK_PACKAGE_CONTACT "Loo Logic team <team@loologic.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual trick-puzzle platformer: reach the toilet in 55 levels")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME loologic_${PROJECT_VERSION}_amd64)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fontconfig")
set(CPACK_STRIP_FILES ON)
include(CPack)
