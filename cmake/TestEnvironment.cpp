// Compiled into every test executable: tests find the source and build folders through
// MIRELO_SOURCE_DIR and MIRELO_BINARY_DIR, also when run directly rather than by CTest.
#include <csignal>
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("MIRELO_SOURCE_DIR", MIRELO_TEST_SOURCE_DIR, 0);
        setenv("MIRELO_BINARY_DIR", MIRELO_TEST_BINARY_DIR, 0);
        // The tests' HTTP library writes without MSG_NOSIGNAL: a peer that answers early and
        // hangs up (a 413 while the body is still going out) must give EPIPE, not kill the run.
        std::signal(SIGPIPE, SIG_IGN);
    }
};

const TestEnvironment kTestEnvironment;

} // namespace
