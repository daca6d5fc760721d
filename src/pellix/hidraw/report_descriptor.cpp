/*
 * Walks a HID report descriptor item by item and adds up the size of each report in the
 * collections the backend knows. Parser::Run takes items from NextItem and hands the short ones to
 * Apply, which updates the global state, remembers a usage, or acts on a main item. A main item
 * combines what the earlier items left behind, so the items must be applied in descriptor order.
 * The first error stops the walk and discards the layout built so far.
 */
#include "pellix/hidraw/report_descriptor.h"

#include <algorithm>
#include <optional>

namespace tessarin::pellix {

namespace {

// The bounds on nesting and pushes are inclusive: 32 open collections and 16 saved states are
// accepted, and one more of either is an error.
constexpr std::size_t kMaxDepth = 32;
constexpr std::size_t kMaxPushes = 16;
constexpr std::uint32_t kMaxFieldBits = 256;
// 4096 bytes are 32768 bits, so an accepted total fits the 32-bit ReportLayout::bits.
constexpr std::uint64_t kMaxReportBits = 4096ull * 8;
constexpr std::uint8_t kLongItemPrefix = 0xFE;

enum class ItemType : std::uint8_t { Main = 0, Global = 1, Local = 2, Reserved = 3 };

namespace main_tag {
constexpr std::uint8_t kInput = 0x8;
constexpr std::uint8_t kOutput = 0x9;
constexpr std::uint8_t kCollection = 0xA;
constexpr std::uint8_t kFeature = 0xB;
constexpr std::uint8_t kEndCollection = 0xC;
}  // namespace main_tag

namespace global_tag {
constexpr std::uint8_t kUsagePage = 0x0;
constexpr std::uint8_t kReportSize = 0x7;
constexpr std::uint8_t kReportId = 0x8;
constexpr std::uint8_t kReportCount = 0x9;
constexpr std::uint8_t kPush = 0xA;
constexpr std::uint8_t kPop = 0xB;
}  // namespace global_tag

namespace local_tag {
constexpr std::uint8_t kUsage = 0x0;
}  // namespace local_tag

struct Item {
    ItemType type = ItemType::Main;
    std::uint8_t tag = 0;
    std::uint8_t size = 0;  // data bytes of a short item
    std::uint32_t value = 0;
    bool isLong = false;
};

// State that carries over from one main item to the next until an item changes it. Push and Pop
// save and restore it as a whole, report id included.
struct Globals {
    std::uint16_t usagePage = 0;
    std::uint8_t reportId = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
};

struct Usage {
    std::uint16_t page = 0;
    std::uint16_t id = 0;
};

// A Usage item as written: its page is known only at the main item unless it has four bytes.
struct LocalUsage {
    std::uint32_t value = 0;
    bool extended = false;

    Usage At(std::uint16_t usagePage) const {
        // A four-byte usage holds its own page in the upper half: 0xFF000001 is page 0xFF00, usage
        // 0x0001, whatever page is in force.
        if (extended) {
            return Usage{static_cast<std::uint16_t>(value >> 16),
                         static_cast<std::uint16_t>(value)};
        }
        return Usage{usagePage, static_cast<std::uint16_t>(value)};
    }
};

std::optional<Collection> CollectionOf(Usage usage) {
    for (Collection collection : kAllCollections) {
        const CollectionTraits& traits = TraitsOf(collection);
        if (traits.usagePage == usage.page && traits.usage == usage.id) {
            return collection;
        }
    }
    // Other top-level collections are normal in a descriptor, so no match is not an error.
    return std::nullopt;
}

// Holds the state of one pass over the bytes; position_ and the layout are not reset, so each
// descriptor needs a new Parser.
class Parser {
  public:
    explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    DescriptorParse Run() {
        // An empty descriptor skips the loop and yields no error and a layout with nothing
        // present.
        while (position_ < bytes_.size() && error_ == DescriptorError::None) {
            std::optional<Item> item = NextItem();
            if (!item) {
                error_ = DescriptorError::Truncated;
            } else if (!item->isLong) {
                Apply(*item);
            }
        }
        // Checked only after a clean walk, so that an earlier error is not replaced by this one.
        if (error_ == DescriptorError::None && depth_ != 0) {
            error_ = DescriptorError::UnclosedCollection;
        }
        if (error_ != DescriptorError::None) {
            return DescriptorParse{.error = error_, .layout = {}};
        }
        return DescriptorParse{.error = DescriptorError::None, .layout = layout_};
    }

  private:
    std::optional<Item> NextItem() {
        std::uint8_t prefix = bytes_[position_];
        // Bytes after the prefix. Run calls this only while position_ is inside the descriptor, so
        // the subtraction cannot wrap.
        std::size_t left = bytes_.size() - position_ - 1;
        if (prefix == kLongItemPrefix) {
            // A long item is the prefix, a length byte, a tag byte and the data. Testing for two
            // bytes first keeps the length read in range and `left - 2` from wrapping. With length
            // 3, `left` must be at least 5 and the position moves by 6.
            if (left < 2 || left - 2 < bytes_[position_ + 1]) {
                return std::nullopt;
            }
            position_ += 3u + bytes_[position_ + 1];
            return Item{.isLong = true};
        }
        // Size code 3 means four bytes, not three. Prefix 0x85, for example, splits into tag 8,
        // type 1 (Global) and size code 1: a Report ID with one data byte.
        static constexpr std::uint8_t kSizes[] = {0, 1, 2, 4};
        Item item{
            .type = static_cast<ItemType>((prefix >> 2) & 0x3),
            .tag = static_cast<std::uint8_t>(prefix >> 4),
            .size = kSizes[prefix & 0x3],
        };
        if (left < item.size) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < item.size; ++i) {
            // Data is little-endian: bytes 34 12 give 0x1234. Shorter values are extended with
            // zeros, not with a sign.
            item.value |= static_cast<std::uint32_t>(bytes_[position_ + 1 + i]) << (8 * i);
        }
        position_ += 1u + item.size;
        return item;
    }

    void Apply(const Item& item) {
        switch (item.type) {
            case ItemType::Main:
                ApplyMain(item);
                // Local items describe only the next main item. Without the reset, a usage meant
                // for an input field could name a later collection.
                usage_.reset();
                break;
            case ItemType::Global:
                ApplyGlobal(item);
                break;
            case ItemType::Local:
                // The first usage before a main item counts; further ones are ignored.
                if (item.tag == local_tag::kUsage && !usage_) {
                    usage_ = LocalUsage{.value = item.value, .extended = item.size == 4};
                }
                break;
            case ItemType::Reserved:
                break;
        }
    }

    void ApplyMain(const Item& item) {
        switch (item.tag) {
            case main_tag::kCollection:
                if (depth_ == kMaxDepth) {
                    error_ = DescriptorError::NestingTooDeep;
                    return;
                }
                // Only a top-level collection selects where fields go; nested ones keep the
                // selection. With no usage, or one that matches nothing, current_ stays empty and
                // the fields inside are skipped.
                if (depth_ == 0) {
                    current_ = usage_ ? CollectionOf(usage_->At(globals_.usagePage)) : std::nullopt;
                    if (current_) {
                        layout_.collections[IndexOf(*current_)].present = true;
                    }
                }
                ++depth_;
                return;
            case main_tag::kEndCollection:
                if (depth_ == 0) {
                    error_ = DescriptorError::UnopenedEnd;
                    return;
                }
                // Nested ends leave current_ alone, so fields that follow them still belong to the
                // top-level collection.
                if (--depth_ == 0) {
                    current_.reset();
                }
                return;
            case main_tag::kInput:
                AddField(ReportType::Input);
                return;
            case main_tag::kOutput:
                AddField(ReportType::Output);
                return;
            case main_tag::kFeature:
                AddField(ReportType::Feature);
                return;
            default:
                return;
        }
    }

    void AddField(ReportType type) {
        if (!current_) {
            return;
        }
        auto& reports =
            layout_.collections[IndexOf(*current_)].reports[static_cast<std::size_t>(type)];
        // Fields with the same id and type extend one report, even when other reports come between
        // them. Eight fields of 1 bit and then six of 8 bits make 8 + 48 = 56 bits.
        auto report = std::find_if(reports.begin(), reports.end(), [&](const ReportLayout& r) {
            return r.id == globals_.reportId;
        });
        if (report == reports.end()) {
            reports.push_back(ReportLayout{.id = globals_.reportId, .bits = 0});
            report = reports.end() - 1;
        }
        // Computed in 64 bits because the count may be any 32-bit value: 256 bits times 0x01000000
        // is 2^32, which would wrap to 0 in 32 bits and pass the check.
        std::uint64_t bits =
            report->bits + std::uint64_t{globals_.reportSize} * std::uint64_t{globals_.reportCount};
        if (bits > kMaxReportBits) {
            error_ = DescriptorError::BadReportSize;
            return;
        }
        report->bits = static_cast<std::uint32_t>(bits);
    }

    void ApplyGlobal(const Item& item) {
        switch (item.tag) {
            case global_tag::kUsagePage:
                globals_.usagePage = static_cast<std::uint16_t>(item.value);
                return;
            case global_tag::kReportSize:
                if (item.value > kMaxFieldBits) {
                    error_ = DescriptorError::BadReportSize;
                    return;
                }
                globals_.reportSize = item.value;
                return;
            case global_tag::kReportId:
                // 0 is refused because ReportLayout uses it for a report without an id.
                if (item.value == 0 || item.value > 0xFF) {
                    error_ = DescriptorError::BadReportId;
                    return;
                }
                globals_.reportId = static_cast<std::uint8_t>(item.value);
                return;
            case global_tag::kReportCount:
                globals_.reportCount = item.value;
                return;
            case global_tag::kPush:
                if (stack_.size() == kMaxPushes) {
                    error_ = DescriptorError::PushOverflow;
                    return;
                }
                stack_.push_back(globals_);
                return;
            case global_tag::kPop:
                if (stack_.empty()) {
                    error_ = DescriptorError::PopWithoutPush;
                    return;
                }
                // Brings back every global value, so a Report ID set since the matching Push is
                // undone too.
                globals_ = stack_.back();
                stack_.pop_back();
                return;
            default:
                return;
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    DescriptorError error_ = DescriptorError::None;
    DescriptorLayout layout_;
    Globals globals_;
    std::vector<Globals> stack_;
    // The first usage since the last main item, kept unresolved until its page is known.
    std::optional<LocalUsage> usage_;
    std::size_t depth_ = 0;
    // The known collection that the open top-level collection matched; empty outside one.
    std::optional<Collection> current_;
};

}  // namespace

CollectionMask DescriptorLayout::Present() const {
    // Gives one bit for each collection found, whether or not it declares reports;
    // KeyboardNodes::Add refuses a node for which this is 0.
    CollectionMask mask = 0;
    for (Collection collection : kAllCollections) {
        if (Of(collection).present) {
            mask = static_cast<CollectionMask>(mask | MaskOf(collection));
        }
    }
    return mask;
}

DescriptorParse ParseReportDescriptor(std::span<const std::uint8_t> descriptor) {
    return Parser(descriptor).Run();
}

}  // namespace tessarin::pellix
