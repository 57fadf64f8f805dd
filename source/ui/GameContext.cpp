#include "ui/GameContext.h"

#include "engine/core/Clock.h"
#include "engine/files/FileRewrite.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/display/FrameDamage.h"
#include "graphics/display/FrameTarget.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/ImageOutput.h"
#include "graphics/display/JPEGCodec.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/Redraw.h"
#include "graphics/display/ShapeFont.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/display/glesDisplay.h"
#include "ui/CustomUI.h"
#include "ui/CustomUIManager.h"
#include "ui/ScreenInsets.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// The display's text buffer and cache after a font rebuild.
constexpr uint32_t kTextBufferSize = 256;
constexpr int32_t kTextCacheLimit = 200;
// A drag threshold of 10 pixels at design scale.
constexpr float kDragThresholdDesign = 10.0f;
// An edit whose native field accepts Return.
constexpr int32_t kInputTypeMultiLine = 6;
// Captures larger than this on a side are refused (no window is this big).
constexpr int32_t kMaxCaptureSide = 16384;

GameContext* g_current = nullptr;
float g_scaleX = 1;
float g_scaleY = 1;

struct DetachedRegistry {
    std::map<int32_t, GameContext::DetachedScreenKind> kinds;
    bool reported[GameContext::DetachedTypeCount] = {};
};

DetachedRegistry& Detached()
{
    static DetachedRegistry registry;
    return registry;
}

int64_t PointerValue(const void* pointer)
{
    return int64_t(reinterpret_cast<intptr_t>(pointer));
}

} // namespace

GameContext* GameContext::Current()
{
    return g_current;
}

void GameContext::GlobalScale(float& x, float& y)
{
    x = g_scaleX;
    y = g_scaleY;
}

void GameContext::RegisterDetachedScreen(int32_t type, DetachedScreenKind kind)
{
    Detached().kinds[type] = std::move(kind);
}

GameContext::GameContext(int32_t designWidth, int32_t designHeight)
    : m_display(std::make_unique<glesDisplay>()), m_manager(std::make_unique<CustomUIManager>()),
      m_bitmaps(std::make_unique<VCBitmapManager>()), m_designWidth(designWidth), m_designHeight(designHeight)
{
    m_bitmaps->SetLoadCallback([this](int32_t phase, VCBitmap* bitmap) { RescaleLoadedBitmap(phase, bitmap); });
    InstallCallbacks();
}

GameContext::~GameContext()
{
    if (m_manager) {
        VCDesktop* desktop = m_manager->Desktop();
        desktop->FocusHook = nullptr;
        desktop->CaretHook = nullptr;
    }
    if (m_bitmaps)
        m_bitmaps->SetLoadCallback(nullptr);
    if (VCBitmapManager::GetCurrent() == m_bitmaps.get())
        VCBitmapManager::SetCurrent(nullptr);
    if (CurrentDisplay == m_display.get())
        CurrentDisplay = nullptr;
    m_manager.reset();
    m_bitmaps.reset();
    m_display.reset();
    m_dataCenter.reset();
    if (g_current == this)
        g_current = nullptr;
}

void GameContext::InstallCallbacks()
{
    VCDesktop* desktop = m_manager->Desktop();
    desktop->FocusHook = [this](VisualComponent* control) { OnFocusChanged(control); };
    desktop->CaretHook = [this](VisualComponent* control) { OnEditChanged(control); };
}

void GameContext::Shutdown()
{
    if (m_manager) {
        VCDesktop* desktop = m_manager->Desktop();
        desktop->FocusHook = nullptr;
        desktop->CaretHook = nullptr;
    }
    if (m_bitmaps)
        m_bitmaps->SetLoadCallback(nullptr);
    m_focusedEdit = nullptr;
    if (UIManager::Current() == m_manager.get())
        UIManager::SetCurrent(nullptr);
    if (VCBitmapManager::GetCurrent() == m_bitmaps.get())
        VCBitmapManager::SetCurrent(nullptr);
    if (CurrentDisplay == m_display.get())
        CurrentDisplay = nullptr;
    m_manager.reset();
    m_bitmaps.reset();
    if (m_target)
        m_target->Release();
    if (m_damage)
        m_damage->Forget();
    if (m_display)
        m_display->Shutdown();
    m_display.reset();
    m_setUp = false;
}

void GameContext::SetDataCenter(std::unique_ptr<IDataCenter> dataCenter)
{
    m_dataCenter = std::move(dataCenter);
}

void GameContext::MakeCurrent()
{
    g_current = this;
    CurrentDisplay = m_display.get();
    UIManager::SetCurrent(m_manager.get());
    VCBitmapManager::SetCurrent(m_bitmaps.get());
    g_scaleX = m_scaleX;
    g_scaleY = m_scaleY;
    CustomUI::SetDragThreshold(TruncToInt(double(m_scaleY) * kDragThresholdDesign));
}

void GameContext::Setup(int32_t width, int32_t height, void* glContext)
{
    if (!m_display)
        return;
    m_glContext = glContext;
    m_display->Init();
    m_setUp = true;
    Resize(width, height, true);
    m_lastTick = GetTickMs();
}

void GameContext::RebuildFonts()
{
    m_display->ClearTextCache();
    m_display->RemoveFonts();
    if (m_fontFactory)
        if (std::unique_ptr<ShapeFont> font = m_fontFactory())
            m_display->AddFont(std::move(font));
    m_display->SetTextScale(m_scaleX, m_scaleY);
    m_display->SetTextBuffer(kTextBufferSize, kTextBufferSize, kTextCacheLimit);
    ++m_fontRebuilds;
}

void GameContext::Resize(int32_t width, int32_t height, bool forced)
{
    if (!m_setUp || !m_display || !m_manager)
        return;
    // A minimised window reports no area: keep the layout, the scale and the
    // textures of the last real size.
    if (width <= 0 || height <= 0)
        return;
    MarkRedraw();
    const float oldScaleX = m_scaleX;
    m_scaleX = float(width) / float(m_designWidth > 0 ? m_designWidth : width);
    m_scaleY = float(height) / float(m_designHeight > 0 ? m_designHeight : height);
    if (g_current == this) {
        g_scaleX = m_scaleX;
        g_scaleY = m_scaleY;
    }
    if (forced || m_scaleX != oldScaleX) {
        if (m_bitmaps)
            m_bitmaps->ReleaseTextures();
        RebuildFonts();
    }
    int32_t topInset = 0, bottomInset = 0;
    GetScreenInsets(&topInset, &bottomInset, nullptr, nullptr);
    m_display->SetSurfaceSize(width, height);
    const DisplayRect viewport { 0, topInset, width, height - bottomInset };
    m_display->SetViewport(&viewport);
    m_manager->Resize(width, height);
    if (UIManager* current = UIManager::Current())
        current->SendMessage(UIMessageId::Resized, 0, 0);
}

void GameContext::RescaleLoadedBitmap(int32_t phase, VCBitmap* bitmap)
{
    if (phase != 0 || !bitmap || !g_current || bitmap->externallyOwned)
        return;
    if (m_scaleX == 1.0f || m_scaleY == 1.0f)
        return;
    const int32_t width = TruncToInt(double(bitmap->width) * m_scaleX + 0.5);
    const int32_t height = TruncToInt(double(bitmap->height) * m_scaleY + 0.5);
    // A tiny window would make an empty picture: keep the loaded one.
    if (width < 1 || height < 1)
        return;
    bitmap->Resample(width, height, true);
}

void GameContext::Frame()
{
    Tick();
    Draw();
}

bool GameContext::FrameIfChanged()
{
    Tick();
    if (!NeedsDraw())
        return false;
    Draw();
    return true;
}

void GameContext::Tick()
{
    if (m_graphicsReleased || !m_setUp || !m_display || !m_manager)
        return;
    const uint64_t now = GetTickMs();
    const float seconds = float(double(now - m_lastTick) / 1000.0);
    if (m_dataCenter)
        m_dataCenter->Tick(seconds);
    m_manager->Update(seconds);
    if (UIManager* current = UIManager::Current())
        current->TakeHandledFlag(true);
    m_lastTick = now;
}

bool GameContext::NeedsDraw() const
{
    return m_capturePending || RedrawGeneration() != m_drawnGeneration;
}

void GameContext::Draw()
{
    if (m_graphicsReleased || !m_setUp || !m_display || !m_manager)
        return;
    // Noted before drawing. Painting changes nothing it shows: a mark made
    // while painting is a fault the scope reports (it still draws the next
    // frame, so nothing goes unshown).
    const uint64_t lastDrawn = m_drawnGeneration;
    m_drawnGeneration = RedrawGeneration();
    {
        RedrawPaintScope painting;
        if (m_partialRedraw) {
            DrawPartly(lastDrawn);
        } else {
            int32_t width = 0, height = 0;
            m_display->GetSurfaceSize(width, height);
            DrawWhole(width, height);
        }
    }
    ++m_framesDrawn;
    if (m_capturePending)
        Capture();
}

void GameContext::Paint()
{
    m_display->Clear(m_clearColor);
    m_display->BeginFrame();
    m_manager->Draw();
    m_display->EndFrame();
}

void GameContext::DrawWhole(int32_t width, int32_t height)
{
    m_drawnBoxes.assign(1, DisplayRect { 0, 0, width, height });
    m_shownBoxes = m_drawnBoxes;
    Paint();
    m_presented = true;
    // Swapped in: the back buffer holds nothing known afterwards.
    m_presentedInParts = false;
    m_backBufferKept = false;
}

void GameContext::DrawPartly(uint64_t lastDrawn)
{
    int32_t width = 0, height = 0;
    m_display->GetSurfaceSize(width, height);
    bool fresh = false;
    // The window's first frame goes straight to the window, as a whole frame
    // would: drawing into the window's own picture first needs the software
    // rasteriser to build its code for another pixel format (some 60 ms of
    // the start), which the next frame does once the window shows something.
    if (m_framesDrawn == 0 || !m_target->Bind(width, height, fresh)) {
        DrawWhole(width, height);
        return;
    }
    if (fresh) {
        m_damage->Forget();
        // A new size: the window's back buffer is new too.
        m_backBufferKept = false;
    }
    // Only a caret blinked since the last frame: nothing else needs looking at.
    std::vector<DamageBox> within;
    const bool blinkOnly = !fresh && !m_presentPending && !m_capturePending && RedrawWithinSince(lastDrawn, within);
    const std::vector<DamageBox>& boxes = blinkOnly ? m_damage->FrameWithin(width, height, [this] { Paint(); }, within)
                                                    : m_damage->Frame(width, height, [this] { Paint(); });
    m_drawnBoxes.clear();
    for (const DamageBox& box : boxes)
        m_drawnBoxes.push_back(DisplayRect { box.left, box.top, box.right, box.bottom });
    // Unchanged, the window keeps what it shows, unless it lost it or the
    // picture is to be captured from the back buffer. Swapped, the window
    // gets the whole picture, as what its back buffer held before the swap
    // is not kept; shown in parts, the back buffer keeps the last picture
    // and takes only what changed.
    m_presented = !boxes.empty() || m_presentPending || m_capturePending;
    const bool parts = m_presentInParts && m_backBufferKept;
    const DisplayRect whole { 0, 0, width, height };
    if (m_presented) {
        if (parts)
            m_target->Present(boxes);
        else
            m_target->Present();
        if (parts && !m_presentPending)
            m_shownBoxes = m_drawnBoxes;
        else
            m_shownBoxes.assign(1, whole);
        m_presentedInParts = m_presentInParts;
        m_backBufferKept = m_presentInParts;
    } else {
        m_target->Unbind();
        m_shownBoxes.clear();
    }
    m_presentPending = false;
}

uint64_t GameContext::FramesSurveyed() const
{
    return m_damage ? m_damage->Surveys() : 0;
}

void GameContext::PresentAgain()
{
    m_presentPending = true;
    MarkRedraw();
}

void GameContext::SetPartialRedraw(bool enabled)
{
    if (enabled == m_partialRedraw)
        return;
    m_partialRedraw = enabled;
    if (enabled) {
        m_damage = std::make_unique<FrameDamage>();
        m_target = std::make_unique<FrameTarget>();
    } else {
        if (m_target)
            m_target->Release();
        m_target.reset();
        m_damage.reset();
    }
    MarkRedraw();
}

void GameContext::RequestCapture(const DisplayRect& rect, const std::string& fileName)
{
    m_captureRect = rect;
    m_captureFile = fileName;
    m_capturePending = true;
    MarkRedraw();
}

void GameContext::Capture()
{
    m_capturePending = false;
    const std::string file = m_captureFile;
    const int32_t width = m_captureRect.Width();
    const int32_t height = m_captureRect.Height();
    const int32_t type = ImageTypeFromFileName(file);
    bool written = false;
    if (width > 0 && height > 0 && width <= kMaxCaptureSide && height <= kMaxCaptureSide &&
        (type == ImageTypePNG || type == ImageTypeJPEG)) {
        int32_t surfaceWidth = 0, surfaceHeight = 0;
        m_display->GetSurfaceSize(surfaceWidth, surfaceHeight);
        // The read writes every pixel of a rectangle inside the window, and
        // the picture is used only when it succeeded: such a buffer is left
        // unfilled (filling it first cost the first frame's capture some 2 ms
        // of page faults and stores). Beyond the window's edge the read
        // leaves the pixels as they were: white.
        const size_t size = size_t(width) * size_t(height) * 4;
        const std::unique_ptr<uint8_t[]> pixels(new uint8_t[size]);
        const bool inside = m_captureRect.left >= 0 && m_captureRect.top >= 0 &&
                            m_captureRect.right <= surfaceWidth && m_captureRect.bottom <= surfaceHeight;
        if (!inside)
            std::fill_n(pixels.get(), size, uint8_t(255));
        while (glGetError() != GL_NO_ERROR) {
        }
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(m_captureRect.left, surfaceHeight - m_captureRect.bottom, width, height, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.get());
        if (glGetError() == GL_NO_ERROR) {
            for (size_t i = 3; i < size; i += 4)
                pixels[i] = 255;
            // Encoded in memory first, then put in place whole: a failed write
            // leaves an earlier capture of the same name as it was.
            MemoryImageOutput encoded;
            const bool ok = type == ImageTypePNG
                                ? EncodePNG(encoded, width, height, 4, width * 4, pixels.get(), true, PNGEffort::Fast)
                                : EncodeJPEG(encoded, width, height, 4, width * 4, pixels.get(), kJpegQuality, true);
            if (ok && !encoded.bytes.empty()) {
                written = RewriteFile(file, [&encoded](FILE* out) {
                    return std::fwrite(encoded.bytes.data(), 1, encoded.bytes.size(), out) == encoded.bytes.size();
                });
            }
        }
    }
    if (!written)
        std::fprintf(stderr, "ERROR: screen capture: %s was not written\n", file.c_str());
    if (UIManager* current = UIManager::Current()) {
        UIMessage message = UIMessage::WithText(UIMessageId::CaptureDone, file, 0);
        // p1 says whether the file was written; p2 points at the file name.
        message.p2 = message.p1;
        message.p1 = written ? 1 : 0;
        current->SendMessage(message);
    }
}

void GameContext::ReleaseTextures()
{
    if (m_bitmaps)
        m_bitmaps->ReleaseTextures();
}

void GameContext::ReleaseGraphics()
{
    if (m_graphicsReleased || !m_display)
        return;
    if (m_bitmaps)
        m_bitmaps->ReleaseTextures();
    if (m_target)
        m_target->Release();
    if (m_damage)
        m_damage->Forget();
    m_display->Shutdown();
    m_graphicsReleased = true;
}

void GameContext::RestoreGraphics()
{
    if (!m_graphicsReleased || !m_display)
        return;
    const DisplayRect viewport = m_display->GetViewport();
    int32_t surfaceWidth = 0, surfaceHeight = 0;
    m_display->GetSurfaceSize(surfaceWidth, surfaceHeight);
    m_display->Init();
    m_display->SetSurfaceSize(surfaceWidth, surfaceHeight);
    m_display->SetViewport(&viewport);
    RebuildFonts();
    m_graphicsReleased = false;
    MarkRedraw();
    m_lastTick = GetTickMs();
}

// Input.

void GameContext::ToWindowPoint(int32_t& x, int32_t& y) const
{
    int32_t top = 0, left = 0;
    GetScreenInsets(&top, nullptr, &left, nullptr);
    x -= left;
    y -= top;
}

bool GameContext::SendPointer(int32_t id, int64_t p1, int32_t x, int32_t y)
{
    UIPoint point { x, y };
    return UIManager::Current()->SendMessage(id, p1, PointerValue(&point));
}

void GameContext::OnMouseDown(int32_t button, int32_t x, int32_t y)
{
    UIManager* manager = UIManager::Current();
    if (!manager)
        return;
    ToWindowPoint(x, y);
    if (!SendPointer(UIMessageId::MouseDown, button, x, y) && button == 0)
        manager->HandleInput(UIManager::LeftDown, x, y);
}

void GameContext::OnMouseUp(int32_t button, int32_t x, int32_t y)
{
    UIManager* manager = UIManager::Current();
    if (!manager)
        return;
    ToWindowPoint(x, y);
    if (SendPointer(UIMessageId::MouseUp, button, x, y)) {
        VCDesktop* desktop = manager->Desktop();
        desktop->CancelPress();
        desktop->Capture = nullptr;
    } else if (button == 0) {
        manager->HandleInput(UIManager::LeftUp, x, y);
    }
}

void GameContext::OnMouseMove(int32_t button, int32_t x, int32_t y)
{
    UIManager* manager = UIManager::Current();
    if (!manager)
        return;
    ToWindowPoint(x, y);
    if (!SendPointer(UIMessageId::MouseMove, button, x, y) && button == 0)
        manager->HandleInput(UIManager::PointerMove, x, y);
}

void GameContext::OnDoubleClick(int32_t button, int32_t x, int32_t y)
{
    UIManager* manager = UIManager::Current();
    if (!manager)
        return;
    ToWindowPoint(x, y);
    if (button == 0)
        manager->HandleInput(UIManager::LeftDoubleClick, x, y);
}

void GameContext::OnRightClick()
{
    UIManager* manager = UIManager::Current();
    if (!manager)
        return;
    UIPoint last;
    manager->GetLastPointer(last.x, last.y);
    manager->SendMessage(UIMessageId::RightClick, 0, PointerValue(&last));
}

void GameContext::OnWheel(int32_t x, int32_t y, int32_t delta, bool zoom)
{
    UIManager* manager = UIManager::Current();
    if (!manager)
        return;
    ToWindowPoint(x, y);
    UIPoint point { x, y };
    if (zoom && manager->SendMessage(UIMessageId::ZoomWheel, PointerValue(&point), delta))
        return;
    manager->SendMessage(UIMessageId::Wheel, PointerValue(&point), delta);
}

void GameContext::OnKeyDown(int32_t key)
{
    UIManager* manager = UIManager::Current();
    if (!manager)
        return;
    manager->HandleInput(UIManager::KeyDown, 0, 0, key);
    manager->SendMessage(UIMessageId::KeyDown, key, 0);
}

void GameContext::OnKeyUp(int32_t key)
{
    UIManager* manager = UIManager::Current();
    if (!manager)
        return;
    manager->HandleInput(UIManager::KeyUp, 0, 0, key);
    manager->SendMessage(UIMessageId::KeyUp, key, 0);
}

void GameContext::OnText(const std::string& text)
{
    UIManager* manager = UIManager::Current();
    if (!manager)
        return;
    manager->HandleInput(UIManager::Text, 0, 0, 0, text.c_str());
    UIMessage message = UIMessage::WithText(UIMessageId::TextTyped, text, 0);
    manager->SendMessage(message);
}

namespace {

// Escape in a dialog's edit (a search box, a password) closes the dialog at
// once: the edit is all the dialog is for. On a page it only ends the editing.
bool FocusInDialog(UIManager& manager)
{
    const UI* owner = manager.FindScreenOfControl(manager.Desktop()->Focus);
    return owner && owner->IsModal() && owner->IsVisible();
}

} // namespace

bool GameContext::SendCommand(int32_t id, int64_t p1, int64_t p2)
{
    UIManager* manager = UIManager::Current();
    if (!manager)
        return false;
    if (id == UIMessageId::Back && manager->Desktop()->Focus) {
        const bool inDialog = FocusInDialog(*manager);
        manager->Desktop()->SetFocus(nullptr);
        if (!inDialog)
            return true;
    }
    return manager->SendMessage(id, p1, p2);
}

void GameContext::PostCommand(int32_t id, int64_t p1, int64_t p2)
{
    UIManager* manager = UIManager::Current();
    if (!manager)
        return;
    if (id == UIMessageId::Back && manager->Desktop()->Focus) {
        const bool inDialog = FocusInDialog(*manager);
        manager->Desktop()->SetFocus(nullptr);
        if (!inDialog)
            return;
    }
    manager->PostMessage(id, p1, p2);
}

// Keyboard callbacks of the control root.

void GameContext::OnFocusChanged(VisualComponent* control)
{
    GameContext* context = g_current;
    UIManager* manager = UIManager::Current();
    // A composition belongs to the edit that had the focus; it never
    // follows the focus to another edit.
    if (context)
        context->SetComposition(std::string());
    if (auto* edit = dynamic_cast<VCEdit*>(control)) {
        if (context)
            context->m_focusedEdit = edit;
        if (manager)
            manager->PostMessage(UIMessageId::EditFocusChanged, PointerValue(edit), 0);
        if (context && context->m_host)
            context->m_host->ShowKeyboard(edit->Text, edit->InputType == kInputTypeMultiLine);
        return;
    }
    // Another control took the focus, or none has it: the edit lost it.
    if (control && !(context && context->m_focusedEdit))
        return;
    if (manager)
        manager->PostMessage(UIMessageId::EditFocusChanged, 0, 0);
    if (context) {
        context->m_focusedEdit = nullptr;
        if (context->m_host)
            context->m_host->HideKeyboard();
    }
}

void GameContext::SetComposition(const std::string& text)
{
    if (auto* edit = dynamic_cast<VCEdit*>(m_focusedEdit)) {
        if (edit->Composition != text)
            MarkRedraw();
        edit->Composition = text;
    }
}

void GameContext::OnEditChanged(VisualComponent* control)
{
    GameContext* context = g_current;
    auto* edit = dynamic_cast<VCEdit*>(control);
    if (!edit || !context || !context->m_host)
        return;
    context->m_host->ShowKeyboard(edit->Text, edit->InputType == kInputTypeMultiLine);
}

// Detached windows.

CustomUI* GameContext::CreateDetachedScreen(int32_t type, const std::string& code, const std::string& codeList)
{
    if (type < 0 || type >= DetachedTypeCount)
        return nullptr;
    DetachedRegistry& registry = Detached();
    auto it = registry.kinds.find(type);
    if (it == registry.kinds.end() || !it->second.create) {
        if (!registry.reported[type]) {
            registry.reported[type] = true;
            std::fprintf(stderr, "detached window type %d: its screen is not available yet\n", int(type));
        }
        return nullptr;
    }
    return it->second.create(code, codeList);
}

void GameContext::UpdateDetachedScreen(int32_t type, const std::string& code, const std::string& codeList)
{
    UIManager* manager = UIManager::Current();
    if (!manager)
        return;
    DetachedRegistry& registry = Detached();
    auto it = registry.kinds.find(type);
    if (it == registry.kinds.end() || !it->second.update)
        return;
    for (UI* screen : manager->Snapshot()) {
        if (screen->ClassName() == it->second.className) {
            it->second.update(screen, code, codeList);
            return;
        }
    }
}
