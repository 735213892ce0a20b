#include <gtest/gtest.h>
#include "fiscal/nfe/pcnConversaoNFe.h"
