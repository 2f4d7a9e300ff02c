// The common main of the test programs: the calls up the stack (app/hooks.h)
// are installed as the program installs them at start-up, then every test runs.
#include <gmock/gmock.h>

#include "app/mainwin/install_hooks.h"

int main(int argc, char** argv) {
    qv::InstallHooks();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
