#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GameCenter;
class VCLabel;

// The start page the main frame shows after sign-in. It shows only the
// window background (and one quiet progress line) while it runs the chain
// that follows sign-in: the member's watch-list groups (a member without
// groups gets the default pool, text 9992), "AlreadyLaunched" in the profile,
// then the trade-match snapshots of every stock in three batches (listed
// stocks, ETFs, emerging stocks), each stored by the main frame as it
// arrives, and at the end the main frame's FinishStartup, which opens the
// first stock-list page in its place.
//
// The chain never waits without an end: an empty batch is passed over, a
// missing data-center token is waited for a limited time, and a step that
// fails tells the member and offers to try that step again. Main thread only.
class MainUI : public CustomUI {
public:
    static constexpr const char* kTag = "MainUI";
    static constexpr int32_t kDefaultPoolText = 9992;
    // The retry question a failed step adds below its reason.
    static constexpr int32_t kRetryQuestionText = 2130;
    // The data center's token did not come in time.
    static constexpr int32_t kNoTokenText = 2131;
    // Progress lines.
    static constexpr int32_t kLoadingGroupsText = 2132;
    static constexpr int32_t kLoadingQuotesText = 2133;
    // The title of the retry box (a key, not shown).
    static constexpr const char* kRetryTitle = "startup_retry";
    // How long a batch waits for the data-center token before the member is
    // told.
    static constexpr float kTokenWaitSeconds = 30.0f;
    // A body of at most this many characters lists no code ({"symbols":[]}).
    static constexpr size_t kEmptyBodyLength = 14;

    // Messages.
    enum : int32_t {
        MsgBack = 1,
        MsgQuitQuestion = 7,
        MsgGroupsChanged = 27,
        MsgGroups = 99,
        MsgFirstBatch = 200,
        MsgEtfBatch = 201,
        MsgEmergingBatch = 202,
    };
    // Where the chain is.
    enum Step : int32_t {
        StepIdle = 0,
        StepGroups, // the groups request is out
        StepWaitStockList, // the groups are in; waiting for a current stock list
        StepFirstBatch,
        StepEtfBatch,
        StepEmergingBatch,
        StepFinished,
    };
    static constexpr int32_t kBatches = 3;

    MainUI() : CustomUI("MainUI") { }

    std::string ClassName() const override { return "MainUI"; }
    UI* New() const override { return new MainUI(); }
    std::string LayoutFileName() const override { return "mainui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnActivate(bool) override { }
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnResize(int32_t width, int32_t height) override;

    // The codes of the stock table in id order, split into the three
    // batches: IsListed 1 or 2 without IsETF, IsListed 1 or 2 with IsETF,
    // IsListed 3; other records go nowhere.
    static void SplitBatches(std::vector<std::string> (&batches)[kBatches]);
    // The request body of a batch: {"symbols":["1101","1102"]}.
    static std::string BatchBody(const std::vector<std::string>& codes);

    // The data center's match records now (the latest batch), each as its
    // symbol and its record (the element as XML), for the frame to keep.
    static std::vector<std::pair<std::string, std::string>> MatchSnapshots(GameCenter& center);

    int32_t CurrentStep() const { return m_step; }
    // The step a failure stopped at and that a retry starts again, or StepIdle.
    int32_t FailedStep() const { return m_failedStep; }
    const std::vector<std::string>& Batch(int32_t index) const { return m_batches[index]; }
    // Seconds the current batch has waited for the data-center token.

private:
    GameCenter* Center() const;
    void RequestGroups();
    void OnGroups(int32_t result);
    // Sends batch `index` (0 to 2) when the token is there, passing over an
    // empty batch; waits for the token otherwise.
    void SendBatch(int32_t index);
    void OnBatch(int32_t index, int32_t result);
    void Finish();
    void Fail(int32_t step, const std::string& reason);
    void SetProgress(int32_t textId);

    VisualComponent* m_background { nullptr };
    VisualComponent* m_scrollBar { nullptr };
    VisualComponent* m_mainLabel { nullptr };
    VCLabel* m_progress { nullptr };
    int32_t m_step { StepIdle };
    int32_t m_failedStep { StepIdle };
    bool m_waitingForToken { false };
    float m_tokenWait { 0 };
    std::vector<std::string> m_batches[kBatches];
};

// Makes the start page known to the main frame's page table. Start-up calls
// it once before the main frame is made.
void RegisterStartScreens();
