// SPDX-License-Identifier: MIT
// Load and save of a state file: one the size an emulator writes (40,579 bytes, every field
// and nothing more) and a 1 GiB sparse one, to show that neither touches more than the fields.
// The files go to the temporary directory (TMPDIR chooses the disk) and are removed afterwards.
// A save ends with fsync, so it costs what the disk takes to make the bytes durable. And the
// check of a values file of many keys, which is linear in their number.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/saved_fields.hpp"
#include "state/script_edits.hpp"
#include "state/state_file.hpp"

namespace {

using namespace morvane;

constexpr std::int64_t kGiB = std::int64_t{1} << 30;

// A state file of `size` bytes: non-zero bytes over the fields, sparse elsewhere.
class BenchFile {
public:
    explicit BenchFile(std::int64_t size) {
        std::string dir =
            (std::filesystem::temp_directory_path() / "morvane-bench-XXXXXX").string();
        if (::mkdtemp(dir.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = dir;
        path_ = (dir_ / "bench.st0").string();

        const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) throw std::runtime_error("cannot create " + path_);
        std::vector<std::uint8_t> fields(kStateFileMinSize - kFirstFieldOffset);
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields[i] = static_cast<std::uint8_t>(i % 13 + 1);  // named held items and numbers
        const bool ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0 &&
                        ::pwrite(fd, fields.data(), fields.size(), kFirstFieldOffset) ==
                            static_cast<ssize_t>(fields.size()) &&
                        ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) throw std::runtime_error("cannot fill " + path_);
    }
    ~BenchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::filesystem::path dir_;
    std::string path_;
};

// File > Open: one read of the field span, the texts made from it and the saved fields kept.
void BM_OpenState(benchmark::State& state) {
    const BenchFile file(state.range(0));
    for (auto _ : state) {
        LoadedState loaded = OpenState(file.path());
        benchmark::DoNotOptimize(loaded);
    }
}

// The check before every save and after every rewrite by another program: the file read again
// in one read, and its saved fields compared with those kept at the load.
void BM_ReadStateOnDisk(benchmark::State& state) {
    const BenchFile file(state.range(0));
    const SavedFieldBytes kept = OpenState(file.path()).savedFields;
    for (auto _ : state) {
        const StateOnDisk now = ReadStateOnDisk(file.path());
        benchmark::DoNotOptimize(now.presence == StateOnDisk::Presence::Present &&
                                 now.state.savedFields == kept);
    }
}

// File > Save with nothing ticked: 18 values and the ending switch, then fsync.
void BM_SaveState(benchmark::State& state) {
    const BenchFile file(state.range(0));
    SaveInput input;
    input.texts = OpenState(file.path()).texts;
    input.endingCaption = "OFF";
    for (auto _ : state) SaveState(file.path(), input);
}

// File > Save with every option ticked as well: the 48 single-byte writes a save can make.
void BM_SaveStateEveryOptionTicked(benchmark::State& state) {
    const BenchFile file(state.range(0));
    SaveInput input;
    input.texts = OpenState(file.path()).texts;
    input.ticks.fill(1);
    input.endingCaption = "ON";
    for (auto _ : state) SaveState(file.path(), input);
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench->ArgName("bytes")
        ->Arg(kStateFileMinSize)
        ->Arg(kGiB)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
}

// A values file of `range(0)` keys that name nothing, each said once, and the last one given
// again in capitals: every key is looked up among those before it.
void BM_CheckEditsOfManyKeys(benchmark::State& state) {
    EditRequest request;
    request.valuesFile = "v.json";
    const auto keys = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < keys; ++i)
        request.fileEntries.push_back(
            {"k" + std::to_string(i), {ScriptValue::Kind::Number, {}, 1}});
    request.fileEntries.push_back(
        {"K" + std::to_string(keys - 1), {ScriptValue::Kind::Number, {}, 1}});
    for (auto _ : state) benchmark::DoNotOptimize(checkEdits(request));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_OpenState)->Apply(sizes);
BENCHMARK(BM_ReadStateOnDisk)->Apply(sizes);
BENCHMARK(BM_SaveState)->Apply(sizes);
BENCHMARK(BM_SaveStateEveryOptionTicked)->Apply(sizes);
BENCHMARK(BM_CheckEditsOfManyKeys)
    ->ArgName("keys")
    ->RangeMultiplier(4)
    ->Range(2500, 160000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
