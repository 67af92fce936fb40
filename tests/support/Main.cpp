#include <gmock/gmock.h>

#include "utils/io_service_pool.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const int status = RUN_ALL_TESTS();
    utils::thread::io_service_pool::instance().shutdown();
    return status;
}
