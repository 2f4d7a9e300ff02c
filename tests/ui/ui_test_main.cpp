// Qt view tests run offscreen under one QApplication.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/mainwin/install_hooks.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::InstallHooks();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
