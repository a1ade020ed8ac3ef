// The desktop tests need a QApplication around them; without a display they use the offscreen
// platform. Listing the tests starts no Qt at all.
#include "desktop/desktop_program.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    desktop::applyProgramLook(qt);
    return RUN_ALL_TESTS();
}
