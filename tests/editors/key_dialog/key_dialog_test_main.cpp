#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

// LeakSanitizer's exit check can misread, and crash on, the thread-local block that the JPEG
// library gets when the picture plugin loads it late; without following __tls_get_addr the check
// reaches that block through the thread's own table instead.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
