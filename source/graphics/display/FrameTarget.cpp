/*
 * Keeps a framebuffer with one RGBA8 colour renderbuffer, without depth or stencil, and blits it
 * to the window. Bind makes the pair on first use or when the size changes, and otherwise only
 * binds it. Drawing follows, then Present copies and rebinds framebuffer 0, or Unbind rebinds it
 * without copying. Between calls a nonzero m_framebuffer means a complete picture of m_width by
 * m_height.
 */
#include "graphics/display/FrameTarget.h"

#include "graphics/display/GLHeaders.h"

#include <algorithm>
#include <cstring>

namespace {

// Framebuffer objects are core from GL 3.0, so "3.3.0" passes on its version alone, while "2.1"
// must list the extension. A null string counts as no support.
bool HasFramebuffers()
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && version[0] >= '3' && version[0] <= '9' && version[1] == '.')
        return true;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_framebuffer_object");
}

} // namespace

FrameTarget::~FrameTarget()
{
    // Makes GL calls only while names are held, so the context must still be current unless
    // Release ran before.
    Release();
}

bool FrameTarget::Bind(int32_t width, int32_t height, bool& fresh)
{
    fresh = false;
    if (m_unavailable || width <= 0 || height <= 0)
        return false;
    if (m_framebuffer == 0 || width != m_width || height != m_height) {
        Release();
        if (!HasFramebuffers()) {
            m_unavailable = true;
            return false;
        }
        // Takes an error left by earlier drawing, which the check after the setup would otherwise
        // count as its own.
        glGetError();
        GLuint framebuffer = 0, colour = 0;
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
        // Stored before the checks so that Release can delete both on failure.
        m_framebuffer = framebuffer;
        m_colour = colour;
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete || glGetError() != GL_NO_ERROR || framebuffer == 0 || colour == 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            m_unavailable = true;
            return false;
        }
        m_width = width;
        m_height = height;
        fresh = true;
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    return true;
}

void FrameTarget::Present()
{
    Present({ DamageBox { 0, 0, m_width, m_height } });
}

void FrameTarget::Present(const std::vector<DamageBox>& boxes)
{
    if (m_framebuffer == 0)
        return;
    // The copy is cut by the scissor like any drawing.
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    for (const DamageBox& box : boxes) {
        const int32_t left = std::max(box.left, 0), right = std::min(box.right, m_width);
        // GL counts rows from the bottom.
        const int32_t bottom = m_height - std::min(box.bottom, m_height), top = m_height - std::max(box.top, 0);
        // Skips boxes that are empty once clipped to the picture.
        if (left < right && bottom < top)
            glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (scissored)
        glEnable(GL_SCISSOR_TEST);
}

void FrameTarget::Unbind()
{
    if (m_framebuffer != 0)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::Release()
{
    if (m_framebuffer != 0) {
        GLuint framebuffer = m_framebuffer;
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (m_colour != 0) {
        GLuint colour = m_colour;
        glDeleteRenderbuffers(1, &colour);
    }
    m_framebuffer = 0;
    m_colour = 0;
    m_width = 0;
    m_height = 0;
}
