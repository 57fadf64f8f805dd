/*
 * Checks RecordList for lookup by index and key, for ownership of its records, and for use from
 * two threads. The records are small reference-counted items whose destructor raises a shared
 * counter, so a test can tell when a record is really deleted. Each test sets that counter to zero
 * first and compares it after the list or the last holder has let go.
 */
#include "engine/tables/RecordList.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// Atomic because in the threaded test either thread may drop the last reference and run the
// destructor.
std::atomic<int> g_deleted { 0 };

struct Item : RefCountable {
    explicit Item(std::string k) : key(std::move(k)) { }
    ~Item() override { ++g_deleted; }
    const std::string& RecordKey() const { return key; }
    std::string key;
};

TEST(RecordList, AddAtFindAndIndexOf)
{
    g_deleted = 0;
    {
        RecordList<Item> list;
        EXPECT_FALSE(list.At(0));
        list.Add(new Item("2330"));
        list.Add(new Item("2317"));
        list.Prepend(new Item("0050"));
        list.Add(new Item("2330")); // a duplicate key is never found
        EXPECT_EQ(list.Count(), 4u);
        EXPECT_FALSE(list.At(4));
        EXPECT_EQ(list.At(0)->key, "0050");
        EXPECT_EQ(list.IndexOf("2330"), 1);
        EXPECT_EQ(list.FindByName("2330").Get(), list.At(1).Get());
        EXPECT_EQ(list.IndexOf("2330 "), -1);
        EXPECT_FALSE(list.FindByName("23"));
        EXPECT_EQ(g_deleted, 0);
    }
    EXPECT_EQ(g_deleted, 4); // destroying the list deletes what no one else holds
}

TEST(RecordList, ClearEmptiesKeyAndKeepsHeldRecordsAlive)
{
    g_deleted = 0;
    RecordList<Item> list;
    list.SetKey("2330");
    list.Add(new Item("a"));
    RefPtr<Item> shared = MakeRef<Item>("b");
    list.Add(shared); // the caller keeps holding it
    RefPtr<Item> held = list.At(0);

    list.Clear();
    EXPECT_TRUE(list.Key().empty());
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(g_deleted, 0);
    EXPECT_EQ(held->key, "a");
    // Only the reference in held is left, so Clear() gave up the list's own.
    EXPECT_EQ(held->RefCount(), 1);
    held = nullptr;
    EXPECT_EQ(g_deleted, 1);
    shared = nullptr;
    EXPECT_EQ(g_deleted, 2); // each record deleted exactly once

    list.SetKey("2317");
    list.Clear(); // an empty list still loses its key
    EXPECT_TRUE(list.Key().empty());
}

TEST(RecordList, RefillWhileAnotherThreadReads)
{
    g_deleted = 0;
    constexpr int kRounds = 2000;
    {
        RecordList<Item> list;
        std::atomic<bool> done { false };
        std::thread reader([&] {
            size_t seen = 0;
            while (!done.load()) {
                // The reference keeps the item usable even if the writer clears the list right
                // after. The index may find nothing, hence the null check.
                RefPtr<Item> item = list.At(seen % 4);
                if (item)
                    seen += item->key.size();
                else
                    ++seen;
                list.FindByName("2330");
                // The key alone needs no lock of the caller's.
                const std::string key = list.Key();
                if (!key.empty() && key != "2330")
                    ADD_FAILURE() << "a torn key: " << key;
                // Count and key come from two calls. Without one lock around both, a refill could
                // fall between them and make the pair disagree.
                RefMutexLock lock(list.mutex());
                if (list.Count() > 0 && list.Key() != "2330")
                    ADD_FAILURE() << "records without their key";
            }
        });
        for (int round = 0; round < kRounds; ++round) {
            RefMutexLock lock(list.mutex()); // clear, set key, add: one step for readers
            list.Clear();
            list.SetKey("2330");
            for (int i = 0; i < 4; ++i)
                list.Add(new Item(i == 2 ? "2330" : "x"));
        }
        done = true;
        // The reader must finish before the list leaves its scope, and its last reference must be
        // gone before the deletions are counted.
        reader.join();
    }
    // 2000 rounds of four records make 8000 deletions: each refill clears the round before, and
    // the list's destructor takes the last four.
    EXPECT_EQ(g_deleted, kRounds * 4);
}

} // namespace
