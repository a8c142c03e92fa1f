# The shipped food file, its recipes and its nutrients must be exactly what
# their generator writes, so that a hand edit of assets/bda.dat,
# assets/recetas.dat or assets/nutrientes.dat, or a row changed without
# regenerating, is caught.
execute_process(COMMAND "${PYTHON}" "${GENERADOR}" "${SALIDA}" "${SALIDA_RECETAS}"
    "${SALIDA_NUTRIENTES}" RESULT_VARIABLE resultado OUTPUT_QUIET)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "scripts/generar_bda.py ha fallado: ${resultado}")
endif()
foreach(par "${SALIDA};${INCLUIDA}" "${SALIDA_RECETAS};${INCLUIDA_RECETAS}"
        "${SALIDA_NUTRIENTES};${INCLUIDA_NUTRIENTES}")
    list(GET par 0 generado)
    list(GET par 1 incluido)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${generado}" "${incluido}"
        RESULT_VARIABLE distintos)
    if(NOT distintos EQUAL 0)
        message(FATAL_ERROR
            "${incluido} no es lo que escribe scripts/generar_bda.py: vuelve a generarlo")
    endif()
endforeach()
