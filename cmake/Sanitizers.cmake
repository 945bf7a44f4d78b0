# The test build runs under ASan and UBSan; any UB report fails the test.
if(GH_SANITIZE)
  set(GH_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${GH_SAN_FLAGS})
  add_link_options(${GH_SAN_FLAGS})
endif()
