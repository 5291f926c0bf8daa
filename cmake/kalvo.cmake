# Helpers shared by every folder's CMakeLists.txt.

# Adds each named folder below BASE that has a CMakeLists.txt; without names, every such child folder.
function(kalvo_add_subdirectories_with_lists base)
  set(names ${ARGN})
  if(NOT names)
    file(GLOB children RELATIVE ${base} ${base}/*)
    list(SORT children)
    set(names ${children})
  endif()
  foreach(name IN LISTS names)
    if(IS_DIRECTORY ${base}/${name} AND EXISTS ${base}/${name}/CMakeLists.txt)
      add_subdirectory(${base}/${name})
    endif()
  endforeach()
endfunction()

# kalvo_test(NAME name SOURCES a.cpp ... LIBS lib ... [ENV VAR=value ...])
# A GoogleTest executable whose cases run under ctest with a private home folder,
# the null sound device and the offscreen Qt platform, so no test touches the real
# home, a sound card or a display; the programs it starts start no tray launcher.
function(kalvo_test)
  if(NOT KALVO_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  # Test bodies build unoptimised: GoogleTest's long test functions cost far more
  # to optimise under the sanitizers than the code they test (which keeps its level).
  target_compile_options(${T_NAME} PRIVATE -O0)
  # Test programs stay beside their sources' build folder, even where programs go to <build>/bin.
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(home ${CMAKE_BINARY_DIR}/testhome/${T_NAME})
  file(MAKE_DIRECTORY ${home} ${home}/.config ${home}/.local/share ${home}/.cache ${home}/runtime)
  set(env
    HOME=${home}
    XDG_CONFIG_HOME=${home}/.config
    XDG_DATA_HOME=${home}/.local/share
    XDG_CACHE_HOME=${home}/.cache
    XDG_RUNTIME_DIR=${home}/runtime
    KALVO_HOME=${home}/kalvo7
    KALVO_AUDIO=null
    KALVO_TRAY_LAUNCHER=0
    QT_QPA_PLATFORM=offscreen
    KALVO_SOURCE_DIR=${CMAKE_SOURCE_DIR}
    KALVO_CONFORMANCE_DIR=${CMAKE_SOURCE_DIR}/../shared/mpeg-conformance
    ${T_ENV})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${home})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()

# kalvo_fuzz(NAME name SOURCES a.cpp ... LIBS lib ...): a libFuzzer target, built only with KALVO_FUZZ.
function(kalvo_fuzz)
  if(NOT KALVO_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
endfunction()

# Installs every shared library defined in DIR or below it into <prefix>/lib.
function(kalvo_install_shared_libraries dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    endif()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    kalvo_install_shared_libraries(${child})
  endforeach()
endfunction()
