// The tests' main: the environment every test expects, set here because
// ctest's per-test environment lists do not survive test discovery.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // What the caller set wins.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
#ifdef LOO_TEST_BUILD_DIR
    setenv("LOO_BUILD_DIR", LOO_TEST_BUILD_DIR, 0);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
