# The fuzz harnesses, one per reader of outside input: fuzz/<name>_fuzz.cpp,
# what each links and the seed folders it starts from. The fuzz build makes
# them libFuzzer targets (fuzz/CMakeLists.txt); the test build links each
# with a plain main against the same libraries and runs it over its seeds
# (tests/CMakeLists.txt), so that a harness that no longer links fails there.
set(QV_FUZZ_HARNESSES interp setup registry link password brisano_reply teco_reply teco_parameter dxf plt hpgl
                      qblink vexlin)

# The executable `target` of harness `name`, with what it links; the build
# adds its own options.
function(qv_add_fuzz_harness target name)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/fuzz/${name}_fuzz.cpp)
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
