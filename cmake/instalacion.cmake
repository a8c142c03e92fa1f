# Installation as a desktop application and the Debian package.
include(GNUInstallDirs)

set(carpeta_instalacion ${CMAKE_BINARY_DIR}/instalacion)
# The launcher finds the program and the shipped foods relative to itself, so
# the installed tree works under any prefix.
file(RELATIVE_PATH RUTA_PROGRAMA ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/comedal/comedal)
file(RELATIVE_PATH RUTA_BDA ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/comedal/bda.dat)
file(RELATIVE_PATH RUTA_RECETAS ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/comedal/recetas.dat)
configure_file(scripts/comedal.in ${carpeta_instalacion}/comedal @ONLY)
configure_file(assets/comedal.desktop.in ${carpeta_instalacion}/${COMEDAL_ID}.desktop @ONLY)
configure_file(assets/comedal.metainfo.xml.in
               ${carpeta_instalacion}/${COMEDAL_ID}.metainfo.xml @ONLY)

# What Debian asks of every package: a machine-readable copyright, the
# package's changelog and a manual page, both compressed without a timestamp.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
configure_file(cmake/debian/copyright.in ${carpeta_instalacion}/copyright @ONLY)
configure_file(cmake/debian/changelog.in ${carpeta_instalacion}/changelog.Debian @ONLY)
foreach(fuente ${carpeta_instalacion}/changelog.Debian ${CMAKE_SOURCE_DIR}/docs/comedal.1)
    get_filename_component(nombre ${fuente} NAME)
    add_custom_command(OUTPUT ${carpeta_instalacion}/${nombre}.gz
                       COMMAND gzip -9 -n -c ${fuente} > ${carpeta_instalacion}/${nombre}.gz
                       DEPENDS ${fuente} VERBATIM)
    list(APPEND comprimidos ${carpeta_instalacion}/${nombre}.gz)
endforeach()
add_custom_target(documentos_debian ALL DEPENDS ${comprimidos})

install(TARGETS comedal RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/comedal)
# A stripped install also drops the compiler's notes, as Debian's own packages do.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
            --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/comedal/comedal\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
install(PROGRAMS ${carpeta_instalacion}/comedal DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES assets/bda.dat assets/recetas.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/comedal)
install(FILES ${carpeta_instalacion}/${COMEDAL_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${carpeta_instalacion}/${COMEDAL_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(iconos ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# Desktops that take no SVG get the icon in the usual sizes, drawn from it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(iconos_png)
foreach(lado 16 32 48 64 128 256)
    set(png ${carpeta_instalacion}/icono_${lado}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${RSVG_CONVERT} --width ${lado} --height ${lado} --output ${png}
                ${CMAKE_SOURCE_DIR}/assets/icono.svg
        DEPENDS assets/icono.svg VERBATIM)
    list(APPEND iconos_png ${png})
    install(FILES ${png} DESTINATION ${iconos}/${lado}x${lado}/apps RENAME ${COMEDAL_ID}.png)
endforeach()
add_custom_target(iconos_escritorio ALL DEPENDS ${iconos_png})
install(FILES assets/icono.svg DESTINATION ${iconos}/scalable/apps RENAME ${COMEDAL_ID}.svg)
install(FILES ${carpeta_instalacion}/copyright ${carpeta_instalacion}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${carpeta_instalacion}/comedal.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES cmake/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME comedal)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME comedal)
set(CPACK_PACKAGE_VENDOR "El equipo de Comedal")
set(CPACK_PACKAGE_CONTACT "El equipo de Comedal <${COMEDAL_EMAIL_CONTACTO}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "personal nutrition: energy, daily diet and weight forecast (in Spanish)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Comedal computes resting energy, body mass index, ideal weight, daily
expenditure and recommended intake from body data and weekly activity, totals
a day's food from a Spanish food database against the recommendation, keeps a
seven-day weekly base and forecasts the weight day by day. Its interface is in
Spanish. It is an educational program, no substitute for a doctor or a
dietitian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries' dependencies cannot show: the faces the window maps its
# fonts to and Qt's X11 platform plugin, which libqt6gui6 only recommends.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
