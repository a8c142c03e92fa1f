# The shipped food file must be exactly what its generator writes, so that a
# hand edit of assets/bda.dat or a row changed without regenerating is caught.
execute_process(COMMAND "${PYTHON}" "${GENERADOR}" "${SALIDA}"
    RESULT_VARIABLE resultado OUTPUT_QUIET)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "scripts/generar_bda.py ha fallado: ${resultado}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SALIDA}" "${INCLUIDA}"
    RESULT_VARIABLE distintos)
if(NOT distintos EQUAL 0)
    message(FATAL_ERROR
        "assets/bda.dat no es lo que escribe scripts/generar_bda.py: vuelve a generarlo")
endif()
