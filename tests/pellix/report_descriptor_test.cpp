/*
 * Compares the parser's result for each descriptor fixture with the text in that fixture's
 * .expected file. Describe turns a parse into that text, using the name tables below, and
 * ReadExpected loads the other side. The same fixtures are then cut at each shorter length to
 * check broken input, and a last test makes sure the important captures are still in the folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "descriptor_fixtures.h"

namespace tessarin::pellix {
namespace {

// Indexed by the numeric value of DescriptorError, so the order here must follow the enumerators.
// An error added without a name would shift the names or read past the end.
constexpr const char* kErrorNames[] = {
    "ok",
    "truncated",
    "unopened-end",
    "unclosed-collection",
    "nesting-too-deep",
    "bad-report-id",
    "bad-report-size",
    "push-overflow",
    "pop-without-push",
};
constexpr const char* kCollectionNames[] = {"control", "consumer", "bank"};
constexpr const char* kTypeNames[] = {"input", "output", "feature"};

// The parse in the form of the fixtures' .expected files.
std::string Describe(const DescriptorParse& parse) {
    std::ostringstream out;
    out << "result " << kErrorNames[static_cast<std::size_t>(parse.error)] << "\n";
    // A failed parse is described by its result line alone, so its .expected file holds just that
    // line.
    if (parse.error != DescriptorError::None) {
        return out.str();
    }
    for (Collection collection : kAllCollections) {
        const CollectionLayout& layout = parse.layout.Of(collection);
        for (std::size_t type = 0; type < kReportTypeCount; ++type) {
            for (const ReportLayout& report : layout.reports[type]) {
                // Converted to int so that the id prints as a number; a byte type would be
                // streamed as a character.
                out << kCollectionNames[IndexOf(collection)] << " " << kTypeNames[type] << " "
                    << int{report.id} << " " << report.bits << "\n";
            }
        }
    }
    return out.str();
}

std::string ReadExpected(const std::string& name) {
    std::ifstream in(testing::DescriptorFixtureFolder() / (name + ".expected"));
    EXPECT_TRUE(in.good()) << "no " << name << ".expected";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ReportDescriptorFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(ReportDescriptorFixture, ParsesAsExpected) {
    std::vector<std::uint8_t> bytes = testing::DescriptorFixtureBytes(GetParam());
    EXPECT_EQ(Describe(ParseReportDescriptor(bytes)), ReadExpected(GetParam()));
}

TEST_P(ReportDescriptorFixture, EveryShorterPrefixParsesWithoutFault) {
    // Cutting a capture anywhere gives a result (often "truncated"), never a fault.
    std::vector<std::uint8_t> bytes = testing::DescriptorFixtureBytes(GetParam());
    // Starts at the empty descriptor and stops one byte short of the full one, which
    // ParsesAsExpected covers.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        DescriptorParse parse = ParseReportDescriptor({bytes.data(), length});
        if (parse.error != DescriptorError::None) {
            // A failed parse must not leave collections from the part read before the error.
            EXPECT_EQ(parse.layout.Present(), 0) << "length " << length;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReportDescriptorFixture,
                         ::testing::ValuesIn(testing::DescriptorFixtureNames()),
                         [](const auto& fixture) { return fixture.param; });

// The parameterized tests run on whatever names the folder yields, so a lost fixture would drop
// its cases silently without this list.
TEST(ReportDescriptorFixtures, CoverTheCasesThatMatter) {
    std::vector<std::string> names = testing::DescriptorFixtureNames();
    for (const char* needed :
         {"one_interface", "split_vendor_interface", "split_consumer_interface", "boot_keyboard",
          "truncated_item", "numbered_feature_only", "unnumbered_consumer_and_bank",
          "usage_page_after_usage", "long_item_skipped"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    }
}

}  // namespace
}  // namespace tessarin::pellix
