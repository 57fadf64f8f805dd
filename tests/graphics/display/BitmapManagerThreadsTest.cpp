// The bitmap manager's list is shared by the threads that load pictures and
// the drawing thread that drops textures. No display here: loads decode from
// the files alone, so the threads run without a GL context.
#include "graphics/display/PNGCodec.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPictures = 16;

// pic<i>.png, i + 1 pixels wide, and the same picture as Copy/PIC<i>.PNG
// (another path, the same key).
void WritePictures(const TempDir& dir)
{
    std::filesystem::create_directories(dir / "Copy");
    for (int i = 0; i < kPictures; ++i) {
        const int width = i + 1;
        const std::vector<uint8_t> pixels(size_t(width) * 2 * 3, uint8_t(40 * i));
        for (const std::string& file : { "pic" + std::to_string(i) + ".png", "Copy/PIC" + std::to_string(i) + ".PNG" })
            ASSERT_TRUE(SavePNGFile(dir / file, width, 2, 3, width * 3, pixels.data(), true)) << file;
    }
}

} // namespace

TEST(BitmapManagerThreads, LoadsAddsRemovesAndDropsSideBySide)
{
    TempDir dir;
    WritePictures(dir);
    VCBitmapManager manager;
    std::atomic<int> left { 0 };
    manager.SetLoadCallback([&](int32_t phase, VCBitmap*) {
        if (phase == 1)
            ++left;
    });

    std::atomic<bool> go { false };
    std::atomic<int> working { 0 };
    std::atomic<bool> wrongLoad { false };
    std::atomic<bool> wrongOwn { false };
    auto waitForGo = [&] {
        while (!go)
            std::this_thread::yield();
    };
    std::vector<std::thread> threads;
    // Loaders, each from another picture on: two paths per key, so first
    // loads of one name race, and new names are registered while others look up.
    const int loaders = 3;
    for (int t = 0; t < loaders; ++t) {
        ++working;
        threads.emplace_back([&, t] {
            waitForGo();
            for (int round = 0; round < 3; ++round) {
                for (int k = 0; k < kPictures; ++k) {
                    const int i = (k + t * 5) % kPictures;
                    const std::string n = std::to_string(i);
                    VCBitmap* b = manager.GetBitmap(t % 2 ? dir / ("Copy/PIC" + n + ".PNG") : dir / ("pic" + n + ".png"));
                    if (!b || b->width != i + 1 || b->height != 2)
                        wrongLoad = true;
                }
            }
            --working;
        });
    }
    // A cache that registers its own bitmaps for a while, named and unnamed.
    const int added = 40;
    ++working;
    threads.emplace_back([&] {
        waitForGo();
        for (int k = 0; k < added; ++k) {
            auto own = std::make_unique<VCBitmap>();
            if (k % 2)
                own->name = "Own" + std::to_string(k) + ".png";
            own->externallyOwned = true;
            manager.AddBitmap(own.get());
            if (k % 2 && manager.Find("own" + std::to_string(k) + ".png") != own.get())
                wrongOwn = true;
            if (k % 4 == 1)
                own.reset(); // deleted while listed: takes itself out
            else if (!manager.RemoveBitmap(own.get()))
                wrongOwn = true;
        }
        --working;
    });
    // The drawing thread, until the others are done: drops every texture,
    // counts, looks up.
    threads.emplace_back([&] {
        waitForGo();
        while (working > 0) {
            manager.ReleaseTextures();
            if (manager.Count() > size_t(kPictures) + 1)
                wrongOwn = true;
            manager.Find("pic0.png");
        }
    });
    go = true;
    for (std::thread& t : threads)
        t.join();

    EXPECT_FALSE(wrongLoad);
    EXPECT_FALSE(wrongOwn);
    EXPECT_EQ(manager.Count(), size_t(kPictures));
    for (int i = 0; i < kPictures; ++i) {
        VCBitmap* b = manager.Find("pic" + std::to_string(i) + ".png");
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->width, i + 1);
        EXPECT_EQ(b->manager, &manager);
    }
    // Every own bitmap left once; a load that lost a race left too.
    EXPECT_GE(left.load(), added);
}

// A managed bitmap made into a texture on one thread while another sets and
// clears the manager's load callback and drops textures: the callback is
// read under the manager's lock, which is taken before the bitmap's and
// never under it.
TEST(BitmapManagerThreads, TexturesAreMadeWhileTheLoadCallbackChanges)
{
    TempDir dir;
    WritePictures(dir);
    VCBitmapManager manager;
    VCBitmap* bitmap = manager.GetBitmap(dir / "pic3.png");
    ASSERT_NE(bitmap, nullptr);
    std::atomic<int> loads { 0 };
    const BitmapLoadCallback count = [&loads](int32_t phase, VCBitmap*) {
        if (phase == 0)
            ++loads;
    };
    std::atomic<bool> done { false };
    std::thread changer([&] {
        while (!done) {
            manager.SetLoadCallback(count);
            manager.ReleaseTextures();
            manager.SetLoadCallback(nullptr);
        }
    });
    int made = 0;
    for (int i = 0; i < 300; ++i)
        made += bitmap->CreateTexture() ? 1 : 0;
    done = true;
    changer.join();
    EXPECT_EQ(made, 300);
    manager.SetLoadCallback(count);
    const int before = loads;
    ASSERT_TRUE(bitmap->CreateTexture());
    EXPECT_EQ(loads, before + 1) << "a reload tells the manager's callback";
    EXPECT_EQ(bitmap->width, 4);
}
