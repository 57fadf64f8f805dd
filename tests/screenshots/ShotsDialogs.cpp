// Pictures of the message boxes, the start and sign-in screens and the
// small pickers and dialogs.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/display/VCBitmapManager.h"
#include "screens/account/EditPhotoUI.h"
#include "screens/account/LoginUI.h"
#include "screens/common/TimePickUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/start/MainUI.h"
#include "screens/start/UpdateUI.h"
#include "screens/watchlist/SearchUI.h"
#include "support/MediaTables.h"
#include "ui/CMessageBoxUI.h"
#include "ui/CalendarUI.h"
#include "ui/ChoiceDialogs.h"
#include "ui/ClipboardMenuUI.h"
#include "ui/LoadingUI.h"
#include "ui/TextDialogs.h"
#include "ui/UIManager.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace shots {

namespace {

// Daily bars on the weekdays of February and March 2024.
std::vector<ChartBar> TradingDays()
{
    // The result holds 37 bars, 16 in February and 21 in March, in rising order of date.
    std::vector<ChartBar> bars;
    for (int month = 2; month <= 3; ++month) {
        int weekday = WeekdayOfFirstOfMonth(2024, month);
        // The weekday advances in the loop header, so the days skipped by continue still count. 0
        // is Sunday and 6 Saturday: February 1 is a Thursday, 4, so the 3rd and 4th come out as 6
        // and 0 and are left out.
        for (int day = 1; day <= DaysInMonth(2024, month); ++day, weekday = (weekday + 1) % 7) {
            if (weekday == 0 || weekday == 6 || (month == 2 && day >= 8 && day <= 14))
                continue; // weekends and the new-year holidays
            char key[32], date[32];
            std::snprintf(key, sizeof key, "2024%02d%02d", month, day);
            std::snprintf(date, sizeof date, "2024/%02d/%02d", month, day);
            // Only the two date texts are set, as these bars serve to mark days; the prices keep
            // the values of a new ChartBar.
            ChartBar bar;
            bar.dateKey = key;
            bar.dateText2 = date;
            bars.push_back(bar);
        }
    }
    return bars;
}

} // namespace

void RegisterDialogShots(ShotList& shots)
{
    // Each entry holds a picture's name and a function that sets the scene. A function returns
    // false when its screen cannot be created.
    shots.insert(shots.end(), {
        { "messageboxui.xml",
          [](Backdrop* owner) {
              return owner->ShowMessageBox("確定要刪除自選股群組「半導體」嗎？<br>刪除後無法復原。", "ask",
                                           MessageBoxRequest::OkCancel, nullptr, true);
          } },
        { "messageboxui2.xml",
          [](Backdrop* owner) {
              CMessageBoxUI* box = CMessageBoxUI::Make("messageboxui2.xml");
              if (!box)
                  return false;
              // The box is attached to the backdrop and given its request before ShowModal, so it
              // opens with its text.
              owner->Children().Add(box);
              MessageBoxRequest request;
              request.text = "連線已中斷，正在重新連線。";
              box->SetRequest(request);
              box->ShowModal(true);
              return true;
          } },
        { "loadingui.xml",
          [](Backdrop*) {
              auto* loading = new LoadingUI();
              if (!loading->Create(false))
                  return false;
              loading->SetStyle(UI::TopMost, true);
              // The screen is created and made topmost before the message is posted, so it is
              // there when the message arrives.
              UIManager::Current()->PostMessage(UIMessageId::Busy, 1, 0);
              return true;
          } },
        { "warningui.xml",
          [](Backdrop* owner) {
              return ShowDialog<WarningUI>(owner, [](WarningUI* w) {
                  // The first line carries bold tags while the other two are plain, which shows
                  // both styles in one picture.
                  w->SetLines({ "<b>連線逾時</b>", "行情伺服器目前沒有回應，", "畫面上的報價可能不是最新的。" }, true);
              });
          } },
        { "updateaskui.xml",
          [](Backdrop* owner) {
              return ShowDialog<UpdateAskUI>(owner, [](UpdateAskUI* u) {
                  u->SetTexts("版本更新", "新版本 3.2.0 已經推出，<br>更新後可使用新的籌碼分析功能。", UpdateAskUI::Offered);
              });
          } },
        { "updateui.xml",
          [](Backdrop*) {
              auto* update = new UpdateUI();
              if (!update->Create(true))
                  return false;
              update->ShowDownload();
              // 3145728 is 3 x 1048576, and 2202009 is a fraction of a unit below 70 percent of
              // it. Cutting off the decimals would give 69 and rounding 70. The download view is
              // shown first, so the progress has a place to appear.
              update->OnProgress(2202009, 3145728);
              return true;
          } },
        { "loginui.xml",
          [](Backdrop*) {
              auto* login = new LoginUI();
              if (!login->Create(true))
                  return false;
              UI* screen = login;
              // The layout must have a PhoneEdit and a CodeEdit, because the lookup result is used
              // at once. The cast covers only a control that is not an edit box.
              if (auto* phone = dynamic_cast<VCEdit*>(screen->Controls().FindByName("PhoneEdit")->GetComponent()))
                  phone->SetText("0912345678");
              if (auto* code = dynamic_cast<VCEdit*>(screen->Controls().FindByName("CodeEdit")->GetComponent()))
                  code->SetText("demo1234");
              return true;
          } },
        { "eulaui.xml", [](Backdrop* owner) { return ShowDialog<EULA_UI>(owner); } },
        { "serviceui.xml", [](Backdrop* owner) { return ShowDialog<ServiceUI>(owner); } },
        { "privacyui.xml", [](Backdrop* owner) { return ShowDialog<PrivacyUI>(owner); } },
        { "manualui.xml", [](Backdrop* owner) { return ShowDialog<ManualUI>(owner); } },
        { "manual2ui.xml", [](Backdrop* owner) { return ShowDialog<Manual2UI>(owner); } },
        { "timepickui.xml",
          [](Backdrop* owner) {
              return ShowDialog<TimePickUI>(owner, [](TimePickUI* pick) {
                  // The days are handed over first, since the month shown and the days that can be
                  // picked depend on them.
                  pick->SetItems(TradingDays());
                  // This moves one panel back a month, so that the start panel shows February
                  // while the end panel shows March.
                  pick->OnPrevMonth(0);
                  UI* screen = pick;
                  VCObject* start = screen->Controls().FindByName("StartPanel");
                  VCObject* end = screen->Controls().FindByName("EndPanel");
                  // A day cell is 72 wide and 56 high, with Sunday in column 0, and the added 30
                  // and 20 reach inside it. February 5 is a Monday in the second week, so column
                  // 1, row 1. March 1 is a Friday, which puts the 22nd in column 5, row 3. Both
                  // are trading days of the list.
                  pick->OnPressDay(start->GetComponent(), 72 * 1 + 30, 56 * 1 + 20); // Feb 5
                  pick->OnPressDay(end->GetComponent(), 72 * 5 + 30, 56 * 3 + 20); // Mar 22
              });
          } },
        { "calendarui.xml",
          [](Backdrop* owner) {
              return ShowDialog<CalendarUI>(owner, [](CalendarUI*) {
                  // The clock is fixed at 14:07 on March 5, 2024, so the picture does not change
                  // with the day it is taken. tm_mon counts from 0, so 2 is March, and the -1
                  // leaves it to mktime to find out about daylight saving. Nothing here puts the
                  // earlier clock back.
                  SetClockSource([] {
                      std::tm t {};
                      t.tm_year = 2024 - 1900;
                      t.tm_mon = 2;
                      t.tm_mday = 5;
                      t.tm_hour = 14;
                      t.tm_min = 7;
                      t.tm_isdst = -1;
                      return std::mktime(&t);
                  });
              });
          } },
        { "mainframeui.xml",
          [](Backdrop* owner) {
              // The frame of edition 1 (the widest menu) on the stock-list page.
              static GameCenter center(nullptr, nullptr);
              // The edition is set before the frame is created, so the menu is made for it.
              center.edition = 1;
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              frame->SetTitleButtons(MainFrameUI::TitleExit | MainFrameUI::TitleDetail | MainFrameUI::TitleLogout
                                     | MainFrameUI::TitleSearch | MainFrameUI::TitleLookAt);
              frame->ChangePage(frame->MenuButton(0));
              if (auto* list = dynamic_cast<VCListBox*>(frame->Control("PluginListBox")))
                  list->RowIndex = 1;
              frame->OnProductSelected();
              // The same buttons are set a second time because the page change and the product
              // choice lie in between, and the picture needs this set whatever they did to it.
              frame->SetTitleButtons(MainFrameUI::TitleExit | MainFrameUI::TitleDetail | MainFrameUI::TitleLogout
                                     | MainFrameUI::TitleSearch | MainFrameUI::TitleLookAt);
              return true;
          } },
        { "mainui.xml",
          [](Backdrop* owner) {
              // The frame's start page while the watch-list groups are asked for.
              static SilentConnection connection;
              // The connection is silent, so no answer ends the wait and the picture keeps the
              // asking state. It is declared before the center that points to it, so it is
              // destroyed after it.
              static GameCenter center(nullptr, &connection);
              center.edition = 0;
              MainFrameUI::SetDataCenter(&center);
              // The start screens are registered before Create, because the frame opens on one of
              // them.
              RegisterStartScreens();
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              return true;
          } },
    });
}

void RegisterPickerShots(ShotList& shots)
{
    // The first three dialogs are shown as they open. The entries after them prepare a state
    // first.
    shots.insert(shots.end(), {
        { "parameterpickui.xml", [](Backdrop* owner) { return ShowDialog<ParameterPickUI>(owner); } },
        { "trailingstopui.xml", [](Backdrop* owner) { return ShowDialog<TrailingStopUI>(owner); } },
        { "rowpickui.xml", [](Backdrop* owner) { return ShowDialog<RowPickUI>(owner); } },
        { "clipboardmenuui.xml",
          [](Backdrop*) {
              auto* menu = new ClipboardMenuUI();
              if (!menu->Create(false))
                  return false;
              menu->SetStyle(UI::TopMost, true);
              // The buttons are laid out and the menu placed before it becomes visible, so it
              // appears in its final form.
              menu->LayoutButtons(ClipboardMenuUI::Paste | ClipboardMenuUI::Copy | ClipboardMenuUI::Cut);
              menu->PlaceAt(560, 200);
              menu->SetVisible(true);
              return true;
          } },
        { "editphotoui.xml",
          [](Backdrop* owner) {
              // A capture with an arrow, a box, a freehand ring and a note.
              static VCBitmapManager bitmaps;
              // SetCurrent is given a pointer, so the manager is static and stays valid while the
              // picture is drawn.
              VCBitmapManager::SetCurrent(&bitmaps);
              const std::string file = iosFileSystem::Instance().DocumentsRoot() + "/sample_capture.png";
              // The image file has to exist before SetImage names it; if it cannot be written, no
              // editor is made.
              if (!WriteSampleCapture(file, 1920, 1024))
                  return false;
              auto* editor = new EditPhotoUI();
              if (!editor->Create(false))
                  return false;
              owner->Children().Add(editor);
              editor->SetImage(file, "截圖標註");
              editor->SelectTool(EditPhotoUI::ToolArrow);
              editor->ShowModal(true);
              // This plays one drag: a press on the first point, a move to each later one and a
              // release on the last. The path needs at least one point, because path[0] and back()
              // are read without a test. Two points give a press, one move and a release at the
              // place of that move.
              auto stroke = [editor](std::vector<std::pair<int, int>> path) {
                  editor->OnDrawPress(path[0].first, path[0].second);
                  for (size_t i = 1; i < path.size(); ++i)
                      editor->OnDrawMove(path[i].first, path[i].second);
                  editor->OnDrawRelease(path.back().first, path.back().second);
              };
              // A press in the middle of swatch i of the palette, of cell i of the weights.
              auto swatch = [editor](int i) {
                  // The swatches are as wide as FuncButton2, with a gap of 15 percent before each.
                  // For a width of 40 the gap is 6, and swatch 2 has its middle at 6 + 2 x 46 + 20
                  // = 118. Taking the width from the control keeps the press on target if the
                  // layout changes.
                  const int b = editor->Controls().FindByName("FuncButton2")->GetComponent()->Width;
                  const int gap = int(b * 0.15f);
                  return gap + i * (b + gap) + b / 2;
              };
              auto weight = [editor](int i) {
                  // The weight cells are taken as squares with the panel's height as their side.
                  // With a height of 40, cell 2 has its middle at 100.
                  const int h = editor->Controls().FindByName("WeightPanel")->GetComponent()->Height;
                  return i * h + h / 2;
              };
              // Weight and colour are chosen before each stroke, as a drag uses whatever is set
              // when it begins.
              editor->OnWeightPress(weight(0));
              stroke({ { 560, 520 }, { 760, 340 }, { 880, 250 } });
              // The box needs only two opposite corners, so its stroke is a single move.
              editor->SelectTool(EditPhotoUI::ToolRect);
              editor->OnPalettePress(swatch(2)); // yellow
              editor->OnWeightPress(weight(2));
              stroke({ { 1180, 120 }, { 1500, 330 } });
              editor->SelectTool(EditPhotoUI::ToolFreehand);
              editor->OnPalettePress(swatch(4)); // light blue
              std::vector<std::pair<int, int>> ring;
              // The ring is an ellipse around 360, 560, 220 wide and 120 high, in 37 points ten
              // degrees apart. Both 0 and 360 are included so that it closes: it starts at 470,
              // 560 and ends at 469, 560, since the shortened pi and the cut to int lose one
              // pixel.
              for (int a = 0; a <= 360; a += 10)
                  ring.emplace_back(360 + int(110 * std::cos(a * 3.14159 / 180)),
                                    560 + int(60 * std::sin(a * 3.14159 / 180)));
              stroke(ring);
              editor->SelectTool(EditPhotoUI::ToolText);
              if (auto* edit = dynamic_cast<VCEdit*>(editor->Controls().FindByName("TextEdit")->GetComponent())) {
                  edit->SetText("突破前高");
                  // The editor gets one Update between the text and the key, so it has taken in
                  // the new text when Return finishes the note.
                  editor->Update(0);
                  editor->OnTextEditKey(VKey::Return);
              }
              // Going back to the arrow ends the text tool, so the picture shows the finished note
              // and not the open edit box.
              editor->SelectTool(EditPhotoUI::ToolArrow);
              return true;
          } },
        { "searchui.xml",
          [](Backdrop* owner) {
              // As it opens: the member's recent picks under an empty input box.
              if (!LoadMediaStockTable())
                  return false;
              // Profile::Current keeps only the address, so the profile is static and lives on
              // while the dialog reads it.
              static Profile profile("");
              Profile::Current = &profile;
              // The history is assigned whole, so repeated runs start with the same nine codes. It
              // is set before the dialog opens, which shows it at once.
              profile.SearchHistory = { "2603", "3008", "2412", "2882", "2308", "2303", "2454", "2317", "2330" };
              return ShowDialog<SearchUI>(owner);
          } },
        { "optionlistui.xml",
          [](Backdrop* owner) {
              return ShowDialog<OptionListUI>(owner, [](OptionListUI* list) {
                  list->SetTitle("選擇自選股群組");
                  const char* groups[] = { "半導體", "金融股", "高股息", "電動車概念", "航運", "觀察名單" };
                  // Each name is passed twice, so an item's two texts are the same here.
                  for (const char* g : groups)
                      list->AddItem(g, g, false);
              });
          } },
    });
}

} // namespace shots
