#include "app/ui/qt_dialogs.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QtDialogs, VbFilterBecomesQtFilter) {
    EXPECT_EQ(QtFilterFromVb("Setup Files (*.qvs)|*.qvs|All Files (*.*)|*.*"),
              "Setup Files (*.qvs);;All Files (*.*)");
    EXPECT_EQ(QtFilterFromVb(""), "");
}

}  // namespace
}  // namespace qv
