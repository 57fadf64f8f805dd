// What the start-page tests share: a message counter in the manager, the
// stock table keyed as the program keys it, and the main frame's end.
#pragma once

#include "SignInFixture.h"

#include "engine/tables/StockPreset.h"
#include "screens/account/AccountScreens.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/start/MainUI.h"

#include <map>
#include <memory>

// A screen of the manager that counts the messages reaching it unhandled.
class MessageCounter : public OwnerScreen {
public:
    void OnMessage(UIMessage& message, bool& handled) override
    {
        ++counts[message.id];
        OwnerScreen::OnMessage(message, handled);
    }
    std::map<int32_t, int> counts;
};

// The stock table emptied, keyed by its code column.
inline void ResetStockTable()
{
    constexpr int32_t kTableKeyColumn = 2;
    PresetDB& table = StockPreset::Table();
    table.Clear();
    table.SetKeyColumn(kTableKeyColumn);
    table.RegisterPrototype(new StockPreset);
}

// A sign-in fixture whose test ends with the main frame released and the
// frame's wiring, the screens made by name and the stock table cleared.
struct MainFrameStartTest : SignInTest {
    MessageCounter* counter { nullptr };

    // The main frame and the sign-in and start screens made by name, as the
    // program registers them, over the test's data center; the counter made.
    void RegisterFrame()
    {
        MainFrameUI::SetDataCenter(center);
        RegisterUIPrototype(std::make_unique<MainFrameUI>());
        RegisterAccountScreens();
        RegisterStartScreens();
        counter = new MessageCounter();
        ASSERT_TRUE(counter->Create(false));
    }

    // The class of the main frame's shown page, empty without one.
    static std::string ShownPage()
    {
        MainFrameUI* frame = MainFrameUI::Instance();
        if (!frame)
            return std::string();
        for (const FramePageEntry& entry : frame->Pages())
            if (entry.shown && entry.page)
                return entry.page->ClassName();
        return std::string();
    }

    void TearDown() override
    {
        if (MainFrameUI* frame = MainFrameUI::Instance())
            frame->Release();
        Frame(0);
        MainFrameUI::SetDataCenter(nullptr);
        ClearUIPrototypes();
        GetFrameHooks() = FrameHooks();
        StockPreset::Table().Clear();
        SignInTest::TearDown();
    }
};
