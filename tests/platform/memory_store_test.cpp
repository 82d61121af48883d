/*
 * Checks that a key never set reads as zero and a set one is read back.
 */
#include <gtest/gtest.h>

#include "platform/memory_store.h"

TEST(MemoryStore, AbsentKeyReadsZeroAndSetIsReadBack) {
    kq::MemoryStore store;
    EXPECT_EQ(store.get("Mon1"), 0);
    store.set("Mon1", 7);
    EXPECT_EQ(store.get("Mon1"), 7);
    EXPECT_EQ(store.get("mon1"), 0);  // keys are case-sensitive
}
