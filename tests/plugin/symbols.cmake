# The plug-in exports its two entry points and nothing else.
execute_process(COMMAND ${NM} --dynamic --defined-only --format=just-symbols ${PLUGIN}
    OUTPUT_VARIABLE exported COMMAND_ERROR_IS_FATAL ANY)
if(NOT exported STREQUAL "XjAlgoDeleteInstance\nXjAlgoNewInstance\n")
    message(FATAL_ERROR "The plug-in exports:\n${exported}")
endif()
