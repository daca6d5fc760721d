/*
 * Checks the list of text keys for key names against the tables that use them.
 */
#include "model/keys/key_name_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/keys/key_description_table.h"
#include "model/keys/media_table.h"

namespace tessarin {
namespace {

TEST(KeyNameKeys, ListsEveryNameKeyOnce) {
    const std::vector<std::string_view> keys = AllKeyNameKeys();
    const std::set<std::string_view> unique(keys.begin(), keys.end());
    // Equal sizes mean that no key is listed twice.
    EXPECT_EQ(unique.size(), keys.size());
    EXPECT_EQ(unique.count(""), 0u);
    EXPECT_EQ(unique.count("UNKNOWN_KEY"), 1u);
    for (const KeyDescription& row : KeyDescriptionTable()) {
        if (!row.nameKey.empty()) {
            EXPECT_EQ(unique.count(row.nameKey), 1u) << row.nameKey;
        }
    }
    for (const MediaFunction& media : MediaTable()) {
        EXPECT_EQ(unique.count(media.nameKey), 1u) << media.nameKey;
    }
    // 157 described keys, one without a name, right Shift twice, plus UNKNOWN_KEY.
    EXPECT_EQ(keys.size(), 157u - 1 - 1 + 1);
}

}  // namespace
}  // namespace tessarin
