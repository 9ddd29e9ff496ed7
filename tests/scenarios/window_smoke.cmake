# Opens the game's window on a virtual X display for 180 frames; it must exit 0 with nothing on
# stderr. Audio goes to SDL's dummy driver: a CI machine has no sound server.
set(ENV{SDL_AUDIODRIVER} dummy)
# Under the sanitizer build, LeakSanitizer's end-of-run scan crashes on Mesa's render threads (a
# fault of the scan, not of the game); memory errors are still caught, leaks by the other tests.
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
set(store ${WORKDIR}/window_smoke.db)
file(REMOVE ${store} ${store}-wal ${store}-shm)
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${FARM} --store ${store} --quit-after 180 --lang vi
    WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "exit status ${result}:\n${out}${err}")
endif()
if(NOT err STREQUAL "")
    message(FATAL_ERROR "error output:\n${err}")
endif()
