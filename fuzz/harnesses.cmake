# The fuzz harnesses, one per reader of outside input: fuzz/<name>_fuzz.cpp,
# what each links and the seed folders it starts from. The fuzz build makes
# them libFuzzer targets (fuzz/CMakeLists.txt); the test build links each
# with a plain main against the same libraries and runs it over its seeds
# (tests/CMakeLists.txt), so that a harness that no longer links fails there.
set(QV_FUZZ_HARNESSES interp setup registry link password brisano_reply teco_reply teco_parameter dxf plt hpgl
                      qblink vexlin)

# The harnesses take their input apart with libFuzzer's FuzzedDataProvider,
# a header of plain C++ that comes with clang's runtime (Debian
# libclang-rt-dev). Clang finds it by itself; another compiler (the bench
# preset's) is given that one header, copied out of clang's resource folder
# into the build folder, and not the folder itself, whose own copies of the
# compiler's headers would take the place of that compiler's.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  find_program(QV_CLANG NAMES clang++ clang)
  if(QV_CLANG)
    execute_process(COMMAND ${QV_CLANG} -print-resource-dir OUTPUT_VARIABLE _resource
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  find_file(QV_FUZZED_DATA_PROVIDER fuzzer/FuzzedDataProvider.h HINTS "${_resource}/include" NO_DEFAULT_PATH)
  if(NOT QV_FUZZED_DATA_PROVIDER)
    message(FATAL_ERROR "The fuzz harnesses need clang's fuzzer/FuzzedDataProvider.h (Debian packages clang and "
                        "libclang-rt-dev; scripts/install_packages.sh installs them).")
  endif()
  set(QV_FUZZER_HEADER_DIR ${CMAKE_BINARY_DIR}/fuzzer_header)
  configure_file(${QV_FUZZED_DATA_PROVIDER} ${QV_FUZZER_HEADER_DIR}/fuzzer/FuzzedDataProvider.h COPYONLY)
endif()

# The executable `target` of harness `name`, with what it links; the build
# adds its own options.
function(qv_add_fuzz_harness target name)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/fuzz/${name}_fuzz.cpp)
  if(QV_FUZZER_HEADER_DIR)
    target_include_directories(${target} SYSTEM PRIVATE ${QV_FUZZER_HEADER_DIR})
  endif()
  if(name STREQUAL "qblink")
    # Qblink's receiver, fed through a scripted line in place of Siolink.
    target_link_libraries(${target} PRIVATE qblink_objects siolink_objects qv_platform)
  elseif(name STREQUAL "vexlin")
    # The motion-card driver stands alone: it links nothing of the program.
    target_link_libraries(${target} PRIVATE vexlin_sim)
  else()
    # The tests' state reset is plain core code: one list of what to reset.
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/program_state.cpp)
    target_link_libraries(${target} PRIVATE qv_core qv_platform)
    if(name STREQUAL "hpgl")
      # hpgl2dxf's reader, checked against our DXF reader.
      target_link_libraries(${target} PRIVATE qv_hpgl)
    endif()
  endif()
endfunction()

# The seed folders of harness `name` into `out`: fuzz/seeds/<name>, and the
# example programs for the interpreter.
function(qv_fuzz_seed_folders name out)
  set(folders)
  if(EXISTS ${PROJECT_SOURCE_DIR}/fuzz/seeds/${name})
    list(APPEND folders ${PROJECT_SOURCE_DIR}/fuzz/seeds/${name})
  endif()
  if(name STREQUAL "interp")
    list(APPEND folders ${PROJECT_SOURCE_DIR}/examples)
  endif()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()
