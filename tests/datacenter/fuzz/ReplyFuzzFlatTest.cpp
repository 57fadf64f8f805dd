// The data-center reply fuzz target over its own corpus in one process, as a
// long fuzzing run drives it: it reads the shipped texts that replies name
// their fields by, and no input leaves records in the process's tables, so
// a run's memory stays flat however many inputs it tries.
#include "datacenter/fuzz/ReplyFuzzSupport.h"
#include "engine/tables/StringPreset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The key of a sector's traded amount in the sector rankings' replies.
constexpr int32_t kTextAmount = 60;

using Input = std::pair<std::string, std::string>; // file name, bytes

std::vector<Input> Corpus()
{
    std::vector<Input> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(VC_REPLY_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.emplace_back(entry.path().filename().string(),
                            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

void RunTarget(const std::string& bytes)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

TEST(DataCenterReplyFuzz, ReadsTheKeysRepliesAreNamedBy)
{
    RunTarget(std::string());
    const std::string amount = GetText(kTextAmount);
    ASSERT_FALSE(amount.empty()) << "the shipped texts were not read";
    // The corpus holds sector rankings keyed by that text.
    size_t keyed = 0;
    for (const Input& input : Corpus())
        keyed += input.second.find("\"" + amount + "\"") != std::string::npos;
    EXPECT_GT(keyed, 0u);
}

TEST(DataCenterReplyFuzz, NoInputLeavesRecordsBehind)
{
    const std::vector<Input> inputs = Corpus();
    ASSERT_FALSE(inputs.empty());
    for (int pass = 0; pass < 2; ++pass) {
        for (const Input& input : inputs) {
            RunTarget(input.second);
            ASSERT_EQ(reply_fuzz::ProcessRecordCount(), 0u) << input.first << ", pass " << pass + 1;
        }
    }
}
