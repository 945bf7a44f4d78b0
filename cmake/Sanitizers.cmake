# The test build runs under ASan and UBSan; any UB report fails the test.
if(GH_SANITIZE)
  set(GH_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${GH_SAN_FLAGS})
  add_link_options(${GH_SAN_FLAGS})
endif()

# The fuzz build: every library carries the fuzzer's coverage hooks and runs
# under ASan and UBSan; only the fuzz programs link the fuzzer's main.
if(GH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "GH_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  if(GH_SANITIZE)
    message(FATAL_ERROR "GH_FUZZ brings its own sanitizers; leave GH_SANITIZE off")
  endif()
  set(GH_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
  add_compile_options(${GH_FUZZ_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()
