# Installation as a desktop application; debian/ packages exactly this tree.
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
file(RELATIVE_PATH RUTA_NUTRIENTES ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/comedal/nutrientes.dat)
configure_file(scripts/comedal.in ${carpeta_instalacion}/comedal @ONLY)
configure_file(assets/comedal.desktop.in ${carpeta_instalacion}/${COMEDAL_ID}.desktop @ONLY)
configure_file(assets/comedal.metainfo.xml.in
               ${carpeta_instalacion}/${COMEDAL_ID}.metainfo.xml @ONLY)

# The manual page, compressed without a timestamp as Debian asks.
set(manual ${carpeta_instalacion}/comedal.1.gz)
add_custom_command(OUTPUT ${manual}
                   COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/docs/comedal.1 > ${manual}
                   DEPENDS docs/comedal.1 VERBATIM)
add_custom_target(manual ALL DEPENDS ${manual})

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
install(FILES assets/bda.dat assets/recetas.dat assets/nutrientes.dat
        DESTINATION ${CMAKE_INSTALL_DATADIR}/comedal)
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
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

