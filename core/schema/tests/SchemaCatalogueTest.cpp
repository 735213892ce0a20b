// The carried catalogue: parsing of the line layout and the structural rules every table follows.
#include "core/schema/SchemaCatalogue.h"

#include <gtest/gtest.h>

TEST(SchemaCatalogue, Placeholder)
{
    EXPECT_EQ(TSchemaCatalogue::builtIn().tables().size(), 225);
}
