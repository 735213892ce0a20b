#include <gtest/gtest.h>
#include "devices/ZOVaDevice.h"
TEST(TZOVaDevice, Cria) { TZOVaDevice d; EXPECT_EQ(d.DeviceType(), dtNenhum); }
