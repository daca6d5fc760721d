// Save, check and load of the largest profile file, each beside a plain write or read of a
// file of the same size. The plain write flushes to disk as the atomic writer does, so both
// pay for one fsync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/profile/profile_file.h"
#include "support/ratio_reporter.h"

namespace tessarin {
namespace {

// With 259 characters each, the 1,000 strings add 1,000 * (259 + 1) * 2 = 520,000 bytes to the
// model's string total.
constexpr std::size_t kStringEntries = 1000;
constexpr std::size_t kStringLength = 259;

// On the disk's file system, not in memory: flushing must cost what it costs for real files.
const std::filesystem::path& Folder() {
    // A function-local static, so the folder is made once at the first call and every later call,
    // the removal in main included, gets the same path.
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessarin-profile-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer, and
        // the pattern holds the real folder name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// 100 macros of 2,000 actions and 259-character strings on 1,000 entries of all four layers.
void BuildLargestModel() {
    // Held until the whole model is built and released on return, so LargestFile saves without
    // holding it.
    std::lock_guard lock(ModelLock());
    FreeModel();
    NewProfileImage({}, 0, ImageDestination::Model);
    ModelState& model = Model();
    model.macros.resize(kMaxMacros);
    for (std::size_t m = 0; m < kMaxMacros; ++m) {
        MacroBlock& macro = model.macros[m];
        const std::u16string name =
            u"Macro " + std::u16string(1, static_cast<char16_t>(u'A' + m % 26));
        // The letters repeat after 26 macros, so macros 0 and 26 are both "Macro A"; the ids below
        // still differ (1 and 27).
        name.copy(macro.name, name.size());
        macro.loopCount = 1;
        macro.macroId = static_cast<std::uint16_t>(m + 1);
        macro.actionCount = kMaxMacroActions;
        for (std::size_t a = 0; a < kMaxMacroActions; ++a) {
            // Action 51, for example, gets delay 357, key 0x03 and release 1. Key ids cycle
            // through 0x02 to 0x33.
            macro.actions[a] = {.delay = static_cast<std::uint32_t>(a * 7),
                                .keyId = static_cast<std::uint16_t>(0x02 + a % 50),
                                .release = static_cast<std::uint16_t>(a % 2)};
        }
    }
    for (std::size_t k = 0; k < kStringEntries; ++k) {
        // Every second entry gets a string, so the last one (k = 999) lands on index 1998 and the
        // image must have more entries than that.
        const std::size_t index = k * 2;
        model.image->entries[index].type = k % 2 == 0 ? kActionLaunch : kActionText;
        std::u16string text(kStringLength, static_cast<char16_t>(u'a' + k % 26));
        // The size counts the terminating zero, (259 + 1) * 2 = 520 bytes, and is taken before the
        // move below gives the text away.
        const auto size = static_cast<std::uint32_t>((text.size() + 1) * sizeof(char16_t));
        model.strings[index] = {std::move(text), size};
        model.stringBytes += size;
    }
}

// The first call builds the model and saves it; later calls only return the path. That first call
// also replaces the model in memory and takes the model lock, so callers must not hold the lock
// yet.
const std::filesystem::path& LargestFile() {
    static const std::filesystem::path path = [] {
        BuildLargestModel();
        std::filesystem::path file = Folder() / "largest.fwc";
        if (!SaveProfileFile(file, true)) {
            std::abort();
        }
        return file;
    }();
    return path;
}

std::vector<std::uint8_t> LargestFileBytes() {
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(LargestFile()));
    const int fd = ::open(LargestFile().c_str(), O_RDONLY);
    // One read must deliver the whole file; a short read aborts, so the plain write never runs
    // with a partly filled buffer.
    if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::abort();
    }
    ::close(fd);
    return bytes;
}

void BM_SaveProfileFile(benchmark::State& state) {
    // Besides giving the size for the byte count, this call fills the model that the loop saves
    // when no earlier benchmark has done so.
    const std::filesystem::path source = LargestFile();
    const std::filesystem::path target = Folder() / "saved.fwc";
    for (auto _ : state) {
        if (!SaveProfileFile(target, true)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(source)));
}

void BM_PlainWrite(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = LargestFileBytes();
    const std::filesystem::path target = Folder() / "plain.fwc";
    for (auto _ : state) {
        // O_TRUNC empties the file left by the previous pass, so each pass writes the full length
        // again.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The chain stops at the first failure: fsync runs only after a complete write, and a
        // short write counts as failed.
        const bool written =
            fd >= 0 &&
            ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            ::fsync(fd) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        if (!written) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_CheckProfileFile(benchmark::State& state) {
    // Fetched before the loop, so building and saving the largest model is not part of the timing.
    const std::filesystem::path path = LargestFile();
    for (auto _ : state) {
        if (CheckProfileFile(path) != kProfileFileValid) {
            state.SkipWithError("check failed");
            break;
        }
    }
}

void BM_LoadProfileFile(benchmark::State& state) {
    const std::filesystem::path path = LargestFile();
    // Taken after LargestFile, whose first call locks the same lock while building, and held over
    // the whole loop so that locking is not timed.
    std::lock_guard lock(ModelLock());
    for (auto _ : state) {
        // Each pass loads into a freed model; the time to free the previous one is part of the
        // measured time.
        FreeModel();
        if (!LoadProfileFile(path)) {
            state.SkipWithError("load failed");
            break;
        }
    }
}

void BM_PlainRead(benchmark::State& state) {
    const std::filesystem::path path = LargestFile();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        bool read = fd >= 0 && ::fstat(fd, &status) == 0;
        if (read) {
            const auto size = static_cast<std::size_t>(status.st_size);
            // Plain new[] leaves the bytes uninitialized, so the baseline does not pay for zeroing
            // a buffer that the read fills anyway.
            std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]);
            // The local flag hides the function's name, hence the leading colons.
            read = ::read(fd, bytes.get(), size) == static_cast<ssize_t>(size);
            benchmark::DoNotOptimize(bytes.get());
        }
        if (fd >= 0) {
            ::close(fd);
        }
        if (!read) {
            state.SkipWithError("read failed");
            break;
        }
    }
}

// Wall-clock time counts the wait for the disk, which CPU time would miss. It also appends
// "/real_time" to the benchmark's name, and the pairs in main must spell the names that way.
BENCHMARK(BM_SaveProfileFile)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CheckProfileFile)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadProfileFile)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace tessarin

int main(int argc, char** argv) {
    const int result = tessarin::bench::RunBenchmarksWithRatios(
        argc, argv,
        {{"BM_SaveProfileFile/real_time", "BM_PlainWrite/real_time", 3.0},
         {"BM_LoadProfileFile/real_time", "BM_PlainRead/real_time", 3.0},
         {"BM_CheckProfileFile/real_time", "BM_PlainRead/real_time", 3.0}});
    std::error_code ignored;
    // Runs only after all benchmarks, which share the files in this folder. The error_code
    // overload reports a failed removal without throwing, so the result of the run is returned
    // regardless.
    std::filesystem::remove_all(tessarin::Folder(), ignored);
    return result;
}
