/*
 * Checks reference counting by reading the count and by noting when a destructor runs. The creator
 * of an object holds one reference, a RefPtr built from a raw pointer adds another, and the
 * release that reaches 0 deletes the object. After that the raw pointer dangles, so the tests look
 * only at a counter or at static members that outlive it.
 */
#include "engine/core/RefCountable.h"

#include <gtest/gtest.h>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

struct Counted : RefCountable {
    explicit Counted(int* deletions) : deletions(deletions) {}
    ~Counted() override { ++*deletions; }
    int* deletions;
};

TEST(RefPtr, AssignRules)
{
    int deleted = 0;
    auto* a = new Counted(&deleted);
    RefPtr<Counted> holder(a);
    EXPECT_EQ(a->RefCount(), 2);

    holder.Assign(a);
    EXPECT_EQ(a->RefCount(), 2) << "assigning the held object changes nothing";

    a->Release(); // creator's reference gone, holder keeps it alive
    EXPECT_EQ(deleted, 0);
    holder.Assign(nullptr);
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_EQ(deleted, 1) << "assigning null releases the held object exactly once";
}

// A reader that still finds an object whose last release is running (count 0)
// must not take it: the destructor is where such a count is seen.
struct SelfProbing : RefCountable {
    // The release has already brought the count to 0 here, so the constructor and Assign must both
    // leave their holder empty. Had one of them counted 0 up to 1, letting go again would reach 0
    // a second time and start another deletion.
    ~SelfProbing() override
    {
        RefPtr<SelfProbing> probe(this);
        takenInDestructor = !probe.IsEmpty();
        countInDestructor = RefCount();
        RefPtr<SelfProbing> other;
        other.Assign(this);
        assignedInDestructor = !other.IsEmpty();
    }
    // The initial values are the opposite of what the test expects, so it also fails if the
    // destructor does not run.
    static inline bool takenInDestructor = true;
    static inline bool assignedInDestructor = true;
    static inline int64_t countInDestructor = -1;
};

TEST(RefPtr, DyingObjectIsNotTaken)
{
    int deleted = 0;
    RefPtr<Counted> holder = MakeRef<Counted>(&deleted);

    auto* probe = new SelfProbing;
    probe->Release();
    EXPECT_FALSE(SelfProbing::takenInDestructor);
    EXPECT_FALSE(SelfProbing::assignedInDestructor);
    EXPECT_EQ(SelfProbing::countInDestructor, 0);

    holder.Assign(nullptr);
    EXPECT_EQ(deleted, 1) << "the previously held object is released";
}

TEST(RefPtr, ConcurrentHoldersDeleteOnce)
{
    int deleted = 0;
    auto* shared = new Counted(&deleted);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([shared] {
            for (int i = 0; i < 10000; ++i) {
                RefPtr<Counted> p(shared);
                // Each pass adds two references and drops two, q's by Assign and p's by its
                // destructor, so after the joins only the creator's 1 is left.
                RefPtr<Counted> q = p;
                q.Assign(nullptr);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(shared->RefCount(), 1);
    shared->Release();
    EXPECT_EQ(deleted, 1);
}

TEST(RefMutex, RecursiveAndCounted)
{
    RefMutex* slot = nullptr;
    RefMutex::Create(slot);
    ASSERT_NE(slot, nullptr);
    slot->Lock();
    slot->Lock();
    slot->Unlock();
    slot->Unlock();

    slot->AddRef();
    RefMutex* second = slot;
    second->Release();
    EXPECT_EQ(slot->count.load(), 1) << "count 2 survives one release";
    // The static form takes the slot itself, so it can null it after dropping the last reference;
    // the member Release leaves the pointer as it is.
    RefMutex::Release(slot);
    EXPECT_EQ(slot, nullptr);
}

} // namespace

TEST(RefPtrAdoption, AdoptAndMakeRefHoldANewObjectOnce)
{
    struct Counted : RefCountable {
        explicit Counted(int v) : value(v) {}
        int value;
    };
    // A new object starts at count 1 and Adopt takes that reference over; the explicit constructor
    // would raise it to 2.
    RefPtr<Counted> adopted = RefPtr<Counted>::Adopt(new Counted(1));
    EXPECT_EQ(adopted->RefCount(), 1);
    RefPtr<Counted> made = MakeRef<Counted>(2);
    EXPECT_EQ(made->RefCount(), 1);
    EXPECT_EQ(made->value, 2);
    RefPtr<Counted> copy = made;
    EXPECT_EQ(made->RefCount(), 2);
    copy = nullptr;
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(made->RefCount(), 1);

    // A raw pointer is never turned into a holder behind the writer's back:
    // `RefPtr<T> p = new T` and `p = new T` would each add a reference.
    static_assert(!std::is_convertible_v<Counted*, RefPtr<Counted>>);
    static_assert(!std::is_assignable_v<RefPtr<Counted>&, Counted*>);
    static_assert(std::is_constructible_v<RefPtr<Counted>, Counted*>);
}
