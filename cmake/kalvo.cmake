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
  set_property(TARGET ${T_NAME} PROPERTY KALVO_TEST TRUE)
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

# kalvo_test_alone(name): a test that times programs against their own waits, so a
# busy machine must not starve it. A plain `ctest -j` runs it alone, before the
# others; scripts/test runs the tests labelled "alone" one after another at full
# priority while every other test runs beside them at a low one.
function(kalvo_test_alone name)
  if(TARGET ${name})
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE COST 1000 LABELS alone)
  endif()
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

# Precompiled headers: the standard headers most files include, GoogleTest for the
# tests, and the Qt Widgets headers the windows share. Each header set is parsed once
# per kind of target and reused by every other target of that kind.
set(KALVO_PCH_STANDARD
  <algorithm> <array> <chrono> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <optional> <set> <span> <sstream> <string>
  <string_view> <system_error> <thread> <vector>)
set(KALVO_PCH_TEST <gtest/gtest.h>)
set(KALVO_PCH_QT
  <QApplication> <QComboBox> <QDialog> <QImage> <QKeyEvent> <QLabel> <QLineEdit>
  <QListWidget> <QMouseEvent> <QPainter> <QPlainTextEdit> <QPointer> <QString>
  <QTimer> <QTreeWidget> <QWidget>)

# Sets OUT to TRUE when TARGET compiles against the Qt library WANTED (Qt6::Widgets):
# it links it itself or through what the tree's libraries pass on to it (their
# link-only libraries pass on no headers). Each library is looked at once: static
# libraries may name each other.
function(kalvo_links_qt target wanted out)
  get_target_property(queue ${target} LINK_LIBRARIES)
  set(seen "")
  set(result FALSE)
  while(queue)
    list(POP_FRONT queue link)
    if(link STREQUAL wanted)
      set(result TRUE)
      break()
    endif()
    if(TARGET ${link} AND NOT link MATCHES "::" AND NOT link IN_LIST seen)
      list(APPEND seen ${link})
      get_target_property(passed ${link} INTERFACE_LINK_LIBRARIES)
      if(passed)
        list(APPEND queue ${passed})
      endif()
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Gives every C++ target defined in DIR or below it the precompiled headers of its kind.
# A kind is what the compiler must see alike for a precompiled header to be valid: the
# target's own options (a test's -O0), Qt or not (its definitions), and without Qt
# executable or library (-fPIE or -fPIC; Qt's own options make every Qt target -fPIC).
# Each kind's header is built by a small target of its own, with no dependencies, so
# that reusing it orders no library of the tree before another.
function(kalvo_share_precompiled_headers dir)
  # The hosts are made here, where the folders' imported targets are not seen.
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    if(NOT sources MATCHES "\\.(cpp|cc)(;|$)")
      continue()
    endif()
    get_target_property(test ${target} KALVO_TEST)
    kalvo_links_qt(${target} Qt6::Widgets qt)
    # Qt's Core and Gui make a target position-independent (-fPIC) like a library.
    kalvo_links_qt(${target} Qt6::Core qt_core)
    kalvo_links_qt(${target} Qt6::Gui qt_gui)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT options)
      set(options "")
    endif()
    set(headers ${KALVO_PCH_STANDARD})
    set(links "")
    if(test)
      list(APPEND headers ${KALVO_PCH_TEST})
      list(APPEND links GTest::gtest)
    endif()
    if(qt)
      list(APPEND headers ${KALVO_PCH_QT})
      list(APPEND links Qt6::Widgets)
      set(kind qt)
    elseif(type STREQUAL "EXECUTABLE" AND NOT qt_core AND NOT qt_gui)
      set(kind executable)
    else()
      set(kind library)
    endif()
    string(MAKE_C_IDENTIFIER "${kind}_${test}_${options}" key)
    get_property(host GLOBAL PROPERTY KALVO_PCH_HOST_${key})
    if(NOT host)
      get_property(count GLOBAL PROPERTY KALVO_PCH_HOSTS)
      list(LENGTH count n)
      set_property(GLOBAL APPEND PROPERTY KALVO_PCH_HOSTS ${key})
      set(host kalvo_pch_${kind}_${n})
      set(source ${CMAKE_BINARY_DIR}/generated/pch_host.cpp)
      if(NOT EXISTS ${source})
        file(WRITE ${source} "int main() { return 0; }\n")
      endif()
      if(kind STREQUAL "executable")
        add_executable(${host} ${source})
      else()
        add_library(${host} OBJECT ${source})
      endif()
      target_compile_options(${host} PRIVATE ${options})
      target_link_libraries(${host} PRIVATE ${links})
      list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
      list(TRANSFORM headers APPEND ">")
      target_precompile_headers(${host} PRIVATE ${headers})
      set_property(GLOBAL PROPERTY KALVO_PCH_HOST_${key} ${host})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    kalvo_share_precompiled_headers(${child})
  endforeach()
endfunction()
